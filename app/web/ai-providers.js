// The language-model providers the AI settings offer, in the picker's
// order, the disclosures the user accepted for the cloud ones, and the
// entries of the model picker. Plain functions but for local storage.
import { OrvanePrefs as Prefs } from "./prefs.js";

const OLLAMA_BASE = "http://localhost:11434/v1";
// Each cloud provider's own API address; a setting of the build.
const CLOUD_BASES = Object.freeze({
  openai: "https://api.openai.com/v1", anthropic: "https://api.anthropic.com/v1",
  gemini: "https://generativelanguage.googleapis.com/v1beta",
});
const AI_PROVIDERS = Object.freeze([
  { id: "heuristic", name: null, base: null },
  { id: "ollama", name: null, base: OLLAMA_BASE },
  { id: "openai", name: "OpenAI", base: CLOUD_BASES.openai },
  { id: "anthropic", name: "Anthropic", base: CLOUD_BASES.anthropic },
  { id: "gemini", name: "Google Gemini", base: CLOUD_BASES.gemini },
].map(Object.freeze));
const OTHER = "__other";
const OLD_DEFAULT_MODEL = "llama3.2";

const providerOf = (id) => AI_PROVIDERS.find((p) => p.id === String(id || "").toLowerCase()) || null;
const isCloud = (id) => Object.prototype.hasOwnProperty.call(CLOUD_BASES, String(id || "").toLowerCase());
const isLocal = (id) => ["ollama", "local"].includes(String(id || "").toLowerCase());

function accepted() {
  const list = Prefs.read("orvane-ai-disclosure-accepted");
  return Array.isArray(list) ? list : [];
}
const needsDisclosure = (id) => isCloud(id) && !accepted().includes(String(id).toLowerCase());
function accept(id) {
  const key = String(id).toLowerCase();
  const list = accepted();
  if (!list.includes(key)) Prefs.write("orvane-ai-disclosure-accepted", list.concat([key]));
}

// The settings a provider switch writes: a new provider starts on no model
// and its own address, when it has one.
function switched(settings, id) {
  const p = providerOf(id);
  if (!p) return null;
  const out = Object.assign({}, settings, { ai_provider: p.id });
  if (String(settings.ai_provider || "heuristic").toLowerCase() !== p.id) out.ai_model = "";
  if (p.base) out.ai_base_url = p.base;
  return out;
}

// The picker: [value, label or message id, is a message] entries, and
// whether the model reads as typed by hand.
function modelChoices(catalog, providerId, model, customFlag) {
  const models = (catalog && Array.isArray(catalog.models) ? catalog.models : []).filter((m) => m && typeof m.id === "string" && m.id);
  const cloud = isCloud(providerId);
  const current = String(model || "");
  const recommended = cloud && (!current || current === OLD_DEFAULT_MODEL);
  const known = models.some((m) => m.id === current);
  const custom = Boolean(customFlag) || (!recommended && Boolean(current) && !known);
  if (isLocal(providerId) && !models.length) return { text: true, custom: true, entries: [], selected: current };
  const entries = [];
  if (cloud) entries.push(["", "settings-ai-model-recommended", true]);
  else if (!current) entries.push(["", "settings-ai-model-choose", true]);
  for (const m of models) if (!(cloud && catalog.recommended === m.id)) entries.push([m.id, String(m.label || m.id), false]);
  entries.push([OTHER, "settings-ai-model-other", true]);
  const selected = custom ? OTHER : recommended ? "" : current;
  return { text: false, custom, entries, selected };
}

// The host a cloud provider's requests go to.
function hostOf(providerId, base) {
  const own = CLOUD_BASES[String(providerId).toLowerCase()];
  const address = String(base || "").trim().replace(/\/+$/, "");
  const pick = !address || address === OLLAMA_BASE ? own : address;
  const host = (text) => { const m = /^[a-z][a-z0-9+.-]*:\/\/([^/?#\s]+)/i.exec(String(text || "")); return m ? m[1] : ""; };
  return host(pick) || host(own);
}

export const OrvaneAiProviders = Object.freeze({
  AI_PROVIDERS, OLLAMA_BASE, CLOUD_BASES, OTHER, providerOf, isCloud, isLocal, accepted, needsDisclosure, accept, switched, modelChoices, hostOf,
});
