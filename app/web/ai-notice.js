// What the AI dialogs say about the model behind them: the provider's name,
// where an answer came from (a model, or the built-in suggestions standing
// in for one), and the hint of what is sent to which host. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneAiProviders } from "./ai-providers.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneStepSuggest as S } from "./step-suggest.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const { state, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const cut = (text, n) => OrvaneShared.truncateGraphemes ? OrvaneShared.truncateGraphemes(text, n, "") : String(text).slice(0, n);

const provider = () => String((state.settings && state.settings.ai_provider) || "heuristic").toLowerCase();
const usesAiModel = () => Boolean(bridge.hasIpc) && provider() !== "heuristic" && provider() !== "";
const isCloud = (id) => OrvaneAiProviders.isCloud(id);

// "OpenAI", or "your local model" / "your AI model" for the rest.
function providerName(id) {
  const p = S.providerLabel(id);
  if (p.name) return p.name;
  return plain(t("ai-provider-generic", { kind: p.local ? "local" : "other" }));
}

// An answer's provider label, with its model in brackets.
function labelName(label) {
  const p = S.providerLabel(label);
  const name = providerName(p.id);
  return p.model ? `${name} (${p.model})` : name;
}

function configuredModelName() {
  const model = state.settings && typeof state.settings.ai_model === "string" ? state.settings.ai_model.trim() : "";
  return model || providerName(provider());
}

// Why a model failed, in the user's words; "" when the reason says it all.
function failureText(text, id) {
  const kind = S.failureKind(text);
  return plain(t("ai-failure", { kind, provider: providerName(id) }));
}

function sourceNotice(providerUsed, fallbackNotice) {
  const fallback = S.fallbackOf(fallbackNotice, cut);
  if (fallback) {
    const kind = S.failureKind(fallback.detail);
    const detail = fallback.reason === "unusable" && (kind === "other" || kind === "unusable") ? "" : failureText(fallback.detail, provider());
    return `<div class="info-bar tone-warning" id="ai-source-notice" role="status"><strong>${esc(t("ai-built-in-title"))}</strong> ` +
      `${esc(t("ai-fallback-notice", { provider: providerName(provider()), reason: fallback.reason, detail }))}</div>`;
  }
  if (providerUsed && String(providerUsed) !== "heuristic") {
    return `<div class="info-bar" id="ai-source-notice" role="status">${esc(t("ai-written-by", { provider: labelName(providerUsed) }))}</div>`;
  }
  return "";
}

const hostOf = (id) => OrvaneAiProviders.hostOf(id, state.settings && state.settings.ai_base_url);

// Where AI requests go with the engine chosen, for the privacy page.
function privacyLine() {
  const id = provider();
  if (id === "heuristic" || !id) return plain(t("settings-privacy-ai-offline"));
  const keyed = (name) => name + (state.settings && state.settings.has_ai_key ? "-key" : "");
  const host = hostOf(id);
  if (isCloud(id)) return plain(t(keyed("settings-privacy-ai-cloud"), { provider: providerName(id), host }));
  if (host) return plain(t(keyed("settings-privacy-ai-server"), { host }));
  return plain(t(keyed("settings-privacy-ai-unset")));
}

// `what` is title, write, wrote or today. With `answer` (its provider_used
// and fallback_notice) the hint is about a result: only one the cloud model
// wrote was sent anywhere. A cloud model with no key is sent nothing.
function sentHint(what, answer) {
  const id = provider();
  if (!usesAiModel() || !isCloud(id)) return "";
  if (state.settings && state.settings.has_ai_key === false) return "";
  if (answer && (!answer.providerUsed || String(answer.providerUsed) === "heuristic" || S.fallbackOf(answer.fallbackNotice, cut))) return "";
  return `<p class="caption ai-sent-hint" id="ai-sent-hint">${esc(t("ai-sent-hint", { what, provider: providerName(id), host: hostOf(id) }))}</p>`;
}

// A message whose one argument shows in bold: the text around it escaped.
function withBold(id, name, value, args) {
  const mark = "\u0001";
  const text = plain(t(id, Object.assign({}, args, { [name]: mark })));
  const at = text.indexOf(mark);
  if (at < 0) return esc(plain(t(id, Object.assign({}, args, { [name]: value }))));
  return esc(text.slice(0, at)) + `<strong>${esc(value)}</strong>` + esc(text.slice(at + 1));
}

export const OrvaneAiNotice = Object.freeze({ usesAiModel, isCloud, providerName, labelName, configuredModelName, failureText, privacyLine, sourceNotice, sentHint, withBold, hostOf });
