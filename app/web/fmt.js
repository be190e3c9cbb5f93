// `Fmt`: every date, time, number, duration, list, sort order and text match
// on a page, bound to the locales the back end resolved (never the web view's
// default), and the reading and writing of the date and time boxes' text.
// Runs on the page's one script thread; nothing here touches the page.
(function () {
  "use strict";

  const STORAGE_KEY = "orvane.fmt";
  const DEFAULTS = Object.freeze({ ui_locale: "en", format_locale: "en-US", first_day: 7, hour_cycle: "h12" });

  let settings = Object.assign({}, DEFAULTS);
  let cache = new Map();

  // --- settings ---------------------------------------------------------------

  function canonical(tag, fallback) {
    try {
      const list = Intl.getCanonicalLocales(tag);
      return list.length ? list[0] : fallback;
    } catch (_) {
      return fallback;
    }
  }

  function take(value) {
    if (!value || typeof value !== "object") return false;
    const next = Object.assign({}, settings);
    if (typeof value.format_locale === "string" && value.format_locale) {
      next.format_locale = canonical(value.format_locale, "en-US");
    }
    if (typeof value.ui_locale === "string" && value.ui_locale) next.ui_locale = canonical(value.ui_locale, "en");
    const day = value.first_day;
    next.first_day = Number.isInteger(day) && day >= 1 && day <= 7 ? day : null;
    next.hour_cycle = value.hour_cycle === "h12" || value.hour_cycle === "h23" ? value.hour_cycle : null;
    settings = next;
    cache = new Map();
    return true;
  }

  function configure(value) {
    if (!take(value)) return;
    try { window.localStorage.setItem(STORAGE_KEY, JSON.stringify(settings)); } catch (_) { /* blocked storage */ }
  }

  try {
    const raw = window.localStorage.getItem(STORAGE_KEY);
    if (raw !== null) take(JSON.parse(raw));
  } catch (_) { /* the defaults stand */ }

  function cached(kind, locale, options, make) {
    const key = kind + "|" + locale + "|" + JSON.stringify(options === undefined ? null : options);
    if (!cache.has(key)) cache.set(key, make());
    return cache.get(key);
  }

  function dtf(locale, options) {
    return cached("datetime", locale, options, () => new Intl.DateTimeFormat(locale, options));
  }

  function nf(locale, options) {
    return cached("number", locale, options, () => new Intl.NumberFormat(locale, options));
  }

  // Adds the regional clock where options show an hour and say nothing of
  // the clock themselves; copies first so shared defaults never change.
  function withClock(options) {
    const o = Object.assign({}, options);
    const showsHour = o.hour !== undefined || o.timeStyle !== undefined;
    if (showsHour && o.hour12 === undefined && o.hourCycle === undefined && settings.hour_cycle) {
      o.hourCycle = settings.hour_cycle;
    }
    return o;
  }

  // Dates from another frame are dates too.
  function isDate(d) {
    return Object.prototype.toString.call(d) === "[object Date]";
  }

  function valid(d) {
    return isDate(d) && !Number.isNaN(d.getTime());
  }

  function asDate(d) {
    if (isDate(d)) return new Date(d.getTime());
    if (typeof d === "number" || typeof d === "string") return new Date(d);
    return new Date(NaN);
  }

  // --- dates and times ----------------------------------------------------------

  const NAMED_STYLES = Object.freeze({
    dayMonth: { month: "short", day: "numeric" },
    dayMonthLong: { month: "long", day: "numeric" },
    weekdayDayMonth: { weekday: "short", month: "short", day: "numeric" },
    weekdayDayMonthLong: { weekday: "long", month: "long", day: "numeric" },
    monthYear: { month: "long", year: "numeric" },
    long: { day: "numeric", month: "long", year: "numeric" },
    full: { weekday: "long", day: "numeric", month: "long", year: "numeric" },
  });
  const STANDARD_LENGTHS = ["short", "medium"];

  function date(value, style, options) {
    const d = asDate(value);
    if (!valid(d)) return "";
    const chosen = style === undefined ? "medium" : style;
    let o;
    if (typeof chosen === "string" && STANDARD_LENGTHS.includes(chosen)) {
      o = { dateStyle: chosen };
    } else {
      o = Object.assign({}, typeof chosen === "string" ? NAMED_STYLES[chosen] || { dateStyle: "medium" } : chosen);
      if (options && options.year === "auto" && !o.dateStyle && d.getFullYear() !== new Date().getFullYear()) {
        o.year = "numeric";
      }
    }
    return dtf(settings.format_locale, withClock(o)).format(d);
  }

  function time(value, options) {
    const d = asDate(value);
    if (!valid(d)) return "";
    const o = { hour: "numeric", minute: "2-digit" };
    if (options && options.seconds) o.second = "2-digit";
    return dtf(settings.format_locale, withClock(o)).format(d);
  }

  function hour(h) {
    const d = new Date(2024, 0, 1, Number(h), 0, 0);
    if (!valid(d)) return "";
    return dtf(settings.format_locale, withClock({ hour: "numeric" })).format(d);
  }

  function dateTime(value, options) {
    const d = asDate(value);
    if (!valid(d)) return "";
    const o = options && typeof options === "object" ? options : { dateStyle: "medium", timeStyle: "short" };
    return dtf(settings.format_locale, withClock(o)).format(d);
  }

  function dateRange(a, b, style) {
    const from = asDate(a);
    const to = asDate(b);
    if (!valid(from) || !valid(to)) return "";
    const o = style && typeof style === "object" ? style
      : typeof style === "string" && NAMED_STYLES[style] ? NAMED_STYLES[style]
        : { month: "short", day: "numeric", year: "numeric" };
    const f = dtf(settings.format_locale, withClock(o));
    if (typeof f.formatRange === "function") {
      try { return f.formatRange(from, to); } catch (_) { /* falls through */ }
    }
    return f.format(from) + " – " + f.format(to);
  }

  function weekday(value, width) {
    const d = asDate(value);
    if (!valid(d)) return "";
    return dtf(settings.format_locale, { weekday: width || "short" }).format(d);
  }

  function weekdayNames(width) {
    const first = firstDayOfWeek();
    const out = [];
    for (let i = 0; i < 7; i++) {
      const n = ((first - 1 + i) % 7) + 1;
      out.push(dtf(settings.format_locale, { weekday: width || "short" }).format(new Date(2024, 0, n)));
    }
    return out;
  }

  function monthNames(width) {
    const out = [];
    for (let m = 0; m < 12; m++) out.push(dtf(settings.format_locale, { month: width || "long" }).format(new Date(2024, m, 1)));
    return out;
  }

  function capitalize(text) {
    const s = text === null || text === undefined ? "" : String(text);
    if (!s) return s;
    const first = Array.from(s)[0];
    return first.toLocaleUpperCase(settings.ui_locale) + s.slice(first.length);
  }

  function dayNumber(d) {
    return Math.round(Date.UTC(d.getFullYear(), d.getMonth(), d.getDate()) / 86400000);
  }

  function relativeDay(value, options) {
    const d = asDate(value);
    if (!valid(d)) return null;
    const diff = dayNumber(d) - dayNumber(new Date());
    if (diff < -1 || diff > 1) return null;
    const rtf = cached("relative", settings.ui_locale, { numeric: "auto" },
      () => new Intl.RelativeTimeFormat(settings.ui_locale, { numeric: "auto" }));
    const word = rtf.format(diff, "day");
    return options && options.capitalize ? capitalize(word) : word;
  }

  function zoneDay(instant, zone) {
    const d = asDate(instant);
    if (!zone || !valid(d)) return null;
    try {
      const parts = dtf("en-US", { timeZone: zone, calendar: "gregory", numberingSystem: "latn",
        year: "numeric", month: "2-digit", day: "2-digit" }).formatToParts(d);
      const get = (type) => (parts.find((p) => p.type === type) || {}).value;
      return get("year") + "-" + get("month") + "-" + get("day");
    } catch (_) {
      return null;
    }
  }

  // --- numbers ---------------------------------------------------------------

  function number(n, options) {
    return nf(settings.format_locale, options || {}).format(n);
  }

  function percent(ratio, options) {
    return nf(settings.format_locale, Object.assign({ style: "percent", maximumFractionDigits: 0 }, options)).format(ratio);
  }

  function hours(minutes, options) {
    const min = options && options.minDigits !== undefined ? options.minDigits : 1;
    const max = options && options.maxDigits !== undefined ? options.maxDigits : 1;
    return nf(settings.format_locale, { style: "unit", unit: "hour", unitDisplay: "narrow",
      minimumFractionDigits: min, maximumFractionDigits: Math.max(min, max) }).format(Number(minutes) / 60);
  }

  function duration(minutes) {
    const total = Math.max(0, Math.round(Number(minutes) || 0));
    const h = Math.floor(total / 60);
    const m = total % 60;
    const mins = (v) => nf(settings.format_locale, { style: "unit", unit: "minute", unitDisplay: "short" }).format(v);
    const hrs = (v) => nf(settings.format_locale, { style: "unit", unit: "hour", unitDisplay: "narrow" }).format(v);
    if (!h) return mins(m);
    if (m) return hrs(h) + " " + mins(m);
    return hrs(h);
  }

  function clock(seconds) {
    const total = Math.max(0, Math.floor(Number(seconds) || 0));
    const two = nf(settings.format_locale, { minimumIntegerDigits: 2, useGrouping: false });
    return two.format(Math.floor(total / 60)) + ":" + two.format(total % 60);
  }

  function fileSize(bytes) {
    const n = Number(bytes);
    if (typeof bytes !== "number" || !Number.isFinite(n) || n <= 0) return "";
    if (n < 1048576) {
      return nf(settings.format_locale, { style: "unit", unit: "kilobyte", unitDisplay: "short",
        maximumFractionDigits: 0 }).format(Math.max(1, Math.round(n / 1024)));
    }
    return nf(settings.format_locale, { style: "unit", unit: "megabyte", unitDisplay: "short",
      maximumFractionDigits: 1 }).format(n / 1048576);
  }

  // --- words ---------------------------------------------------------------

  function list(items, options) {
    const values = Array.from(items || [], String);
    if (values.length < 2) return values[0] || "";
    const o = { type: (options && options.type) || "conjunction", style: (options && options.style) || "long" };
    return cached("list", settings.ui_locale, o, () => new Intl.ListFormat(settings.ui_locale, o)).format(values);
  }

  function regionName(code) {
    const c = String(code || "");
    try {
      const names = cached("display", settings.ui_locale, { type: "region" },
        () => new Intl.DisplayNames([settings.ui_locale], { type: "region" }));
      return names.of(c.toUpperCase()) || c;
    } catch (_) {
      return c;
    }
  }

  function subtags(tag) {
    const parts = String(tag || "").split(/[-_]/);
    const u = parts.findIndex((p, i) => i > 0 && p.length === 1);
    return u < 0 ? parts : parts.slice(0, u);
  }

  function region() {
    const found = subtags(settings.format_locale).slice(1).find((p) => /^[A-Za-z]{2}$/.test(p));
    return found ? found.toUpperCase() : "";
  }

  // --- the week ---------------------------------------------------------------

  const LIKELY_REGIONS = { en: "US", pt: "BR", es: "ES", fr: "FR", de: "DE", ja: "JP", zh: "CN", ko: "KR",
    he: "IL", iw: "IL", ar: "EG", fa: "IR", hi: "IN", bn: "IN", ur: "PK" };
  const SUNDAY_FIRST = new Set(("AG AS BD BR BS BT BW BZ CA CN CO DM DO ET GT GU HK HN ID IL IN JM JP KE KH KR LA " +
    "MH MM MO MT MX MZ NI NP PA PE PH PK PR PT PY SA SG SV TH TT TW UM US VE VI WS YE ZA ZW").split(" "));
  const SATURDAY_FIRST = new Set("AE AF BH DJ DZ EG IQ IR JO KW LY OM QA SD SY".split(" "));
  const FW_DAYS = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"];

  function firstDayFromTable(tag) {
    const text = String(tag || "");
    const ext = text.toLowerCase().match(/-u(?:-[a-z0-9]{2,8})*?-fw-([a-z]{3})(?:-|$)/);
    if (ext && FW_DAYS.includes(ext[1])) return FW_DAYS.indexOf(ext[1]) + 1;
    const parts = subtags(text);
    const lang = (parts[0] || "").toLowerCase();
    const found = parts.slice(1).find((p) => /^([A-Za-z]{2}|\d{3})$/.test(p));
    const r = found ? found.toUpperCase() : LIKELY_REGIONS[lang] || "";
    if (SUNDAY_FIRST.has(r)) return 7;
    if (SATURDAY_FIRST.has(r)) return 6;
    return 1;
  }

  function firstDayOfWeek() {
    if (settings.first_day) return settings.first_day;
    try {
      const loc = new Intl.Locale(settings.format_locale);
      const info = typeof loc.getWeekInfo === "function" ? loc.getWeekInfo() : loc.weekInfo;
      if (info && Number.isInteger(info.firstDay) && info.firstDay >= 1 && info.firstDay <= 7) return info.firstDay;
    } catch (_) { /* no week information */ }
    return firstDayFromTable(settings.format_locale);
  }

  function weekdayIndex(value) {
    const d = asDate(value);
    const iso = d.getDay() === 0 ? 7 : d.getDay();
    return (iso - firstDayOfWeek() + 7) % 7;
  }

  function weekStart(value) {
    const d = value === undefined ? new Date() : asDate(value);
    return new Date(d.getFullYear(), d.getMonth(), d.getDate() - weekdayIndex(d));
  }

  // --- text ---------------------------------------------------------------

  function compare(a, b) {
    const c = cached("collator", settings.ui_locale, { numeric: true },
      () => new Intl.Collator(settings.ui_locale, { numeric: true }));
    return c.compare(a === null || a === undefined ? "" : String(a), b === null || b === undefined ? "" : String(b));
  }

  function fold(text) {
    return String(text === null || text === undefined ? "" : text)
      .trim()
      .replace(/\s+/gu, " ")
      .normalize("NFD")
      .replace(/\p{M}/gu, "")
      .toLowerCase()
      .replace(/ß/g, "ss")
      .replace(/ς/g, "σ")
      .normalize("NFC");
  }

  function matches(text, query) {
    const q = fold(query);
    return !q || fold(text).includes(q);
  }

  // --- date and time boxes ------------------------------------------------------

  const DATE_BOX = Object.freeze({ year: "numeric", month: "2-digit", day: "2-digit", calendar: "gregory", timeZone: "UTC" });
  const BIDI = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/gu;
  const YEAR_MIN = 1900;
  const YEAR_MAX = 2199;

  const words = (s) => s.split(" ");
  const MONTH_FIRST = {
    langs: new Set(words("ak bgc bho blo bo bua ce ceb chr ckb csw cv dz ee eo eu fa fil gaa gv ha hu ii ja kl ko ks " +
      "ksh kw lij lkt lmo lrc lt mgo mn mzn nds ne nqo nso oc om or pms prg ps raj sah sat sd se shn si sn st szl ti " +
      "tn tok tyv vmw xh yue za zh zu")),
    except: new Set(words("zh-HK zh-MO se-FI")),
    also: new Set(words("es-PA es-PR fr-CA ku-IQ uz-AF")),
  };
  const YEAR_FIRST = {
    langs: new Set(words("af ak bgc bho bo bua ce ckb csw cv dz eo eu fa ff gaa gv ha hu ii ja jgo kab khq kl ko ksh " +
      "kw ky lij lkt lmo lrc lt mfe mg mgo mn mzn nds ne nqo nso oc pms prg ps raj rw sah sat sd se seh ses sg shi shn " +
      "si sn st sv szl tn tok tyv ug vmw wae yue za zgh zh zu")),
    except: new Set(words("zh-HK zh-MO fa-AF sd-IN se-FI sv-FI")),
    also: new Set(words("en-CA en-JP en-SE en-ZA fr-CA ku-IQ uz-AF")),
  };
  const DOTTED = {
    langs: new Set(words("az ba be bg bs cs cv da de dsb et fi fo gsw he hr hsb hu hy ie is ka kk ko ku lb lv mk mn " +
      "nb nn no os pl ro ru sk sl smn sq sr tk tr tt uk")),
    except: new Set(words("kk-CN ku-IQ")),
    also: new Set(),
  };
  const ENGLISH_MONTH_FIRST = new Set(words("AF AS BT CA CN GL GU IR JP KP KR LK MH MN MP NE NP PA PH PR TW UM US VI"));
  const DOTS_MONTH_FIRST = new Set(words("HU KP KR MN"));

  function numericDates(tag) {
    const parts = subtags(tag);
    const lang = (parts[0] || "").toLowerCase();
    const found = parts.slice(1).find((p) => /^([A-Za-z]{2}|\d{3})$/.test(p));
    const reg = found ? found.toUpperCase() : "";
    const pair = lang + "-" + reg;
    const holds = (p) => p.also.has(pair) || (p.langs.has(lang) && !p.except.has(pair));
    const monthFirst = lang === "en" ? holds(MONTH_FIRST) || !reg || ENGLISH_MONTH_FIRST.has(reg) : holds(MONTH_FIRST);
    const dotted = holds(DOTTED);
    const dots = (dotted ? monthFirst : DOTS_MONTH_FIRST.has(reg)) ? "month_first" : "day_first";
    return { monthFirst, yearFirst: holds(YEAR_FIRST), dotted, dots };
  }

  const SAMPLE_DAY = new Date(Date.UTC(2027, 11, 25));

  function firstField(tag) {
    const parts = dtf(tag, DATE_BOX).formatToParts(SAMPLE_DAY);
    const p = parts.find((x) => x.type === "year" || x.type === "month" || x.type === "day");
    return p ? p.type : "";
  }

  function numericLocale(tag) {
    const t = tag === undefined ? settings.format_locale : String(tag);
    return cached("numeric-locale", t, null, () => {
      const table = numericDates(t);
      let first = "";
      try { first = firstField(t); } catch (_) { first = ""; }
      if (table.yearFirst) return first === "year" ? t : table.dotted ? "hu-HU" : "sv-SE";
      if (table.monthFirst) return first === "month" ? t : "en-US";
      return first === "day" ? t : table.dotted ? "de-DE" : "en-GB";
    });
  }

  function cleanLiteral(s) {
    return s.replace(BIDI, "").replace(/\s/gu, " ");
  }

  function wantedOrder(setting, regionOrder) {
    return setting === "day_first" || setting === "month_first" ? setting : regionOrder;
  }

  function dateLayout(setting) {
    const s = setting === "day_first" || setting === "month_first" ? setting : "auto";
    return cached("date-layout", settings.format_locale, s, () => {
      const table = numericDates(settings.format_locale);
      const parts = dtf(numericLocale(), DATE_BOX).formatToParts(SAMPLE_DAY)
        .filter((p) => ["year", "month", "day", "literal"].includes(p.type))
        .map((p) => (p.type === "literal" ? { type: "literal", value: cleanLiteral(p.value) } : { type: p.type }));
      const fieldAt = parts.map((p, i) => (p.type === "literal" ? -1 : i)).filter((i) => i >= 0);
      let pieces = parts.slice(fieldAt[0], fieldAt[fieldAt.length - 1] + 1);
      const after = parts.slice(fieldAt[fieldAt.length - 1] + 1).map((p) => p.value).join("").trim();
      if (after === ".") pieces.push({ type: "literal", value: "." });
      const yearFirst = pieces[0].type === "year";
      const regionOrder = table.monthFirst ? "month_first" : "day_first";
      const dotted = pieces.some((p) => p.type === "literal" && p.value.includes("."));
      const order = wantedOrder(s, regionOrder);
      if (order !== regionOrder && !yearFirst) {
        pieces = pieces.map((p) => (p.type === "day" ? { type: "month" } : p.type === "month" ? { type: "day" } : p));
        if (dotted) {
          pieces = pieces.map((p) => (p.type === "literal" ? { type: "literal", value: "/" } : p));
          while (pieces.length && pieces[pieces.length - 1].type === "literal") pieces.pop();
        }
      }
      return { pieces, order, yearFirst, dotted, dots: s === "day_first" ? "day_first" : table.dots };
    });
  }

  function dateOrder() {
    return dateLayout("auto").order;
  }

  function datePattern(order, letters) {
    const l = Object.assign({ day: "DD", month: "MM", year: "YYYY" }, letters || {});
    return dateLayout(order).pieces.map((p) => (p.type === "literal" ? p.value : l[p.type])).join("");
  }

  // Digits of any script become 0-9: a digit's row of 16 code points starts
  // at zero, or else at its seventh place.
  function latinDigits(s) {
    return s.replace(/\p{Nd}/gu, (d) => {
      const cp = d.codePointAt(0);
      if (cp < 128) return d;
      const row = cp & ~0xf;
      const zero = /\p{Nd}/u.test(String.fromCodePoint(row)) ? row : row + 6;
      return String(cp - zero);
    });
  }

  function prepare(text) {
    return latinDigits(String(text === null || text === undefined ? "" : text).normalize("NFKC"))
      .replace(BIDI, "")
      .replace(/\s+/gu, " ")
      .trim();
  }

  function wordsOf(text) {
    return String(text).normalize("NFKC").toLowerCase().match(/\p{L}[\p{L}\p{M}]*/gu) || [];
  }

  function wordKey(list) {
    return fold(list.join(""));
  }

  const BASE_DATE_FILLERS = ["de", "del", "of", "the", "le", "el", "den", "st", "nd", "rd", "th", "er", "o", "a",
    "年", "月", "日", "년", "월", "일"];
  const BASE_TIME_FILLERS = ["h", "uhr", "min", "時", "时", "点", "點", "分", "시", "분"];

  function localePair() {
    return [settings.format_locale, settings.ui_locale];
  }

  function literalWords(locale, options, day) {
    const out = [];
    for (const p of dtf(locale, options).formatToParts(day)) {
      if (p.type === "literal") out.push(...wordsOf(p.value));
    }
    return out;
  }

  function monthWords() {
    return cached("month-words", localePair().join("+"), null, () => {
      const written = new Map();
      const plain = new Map();
      const numbered = new Set();
      const put = (map, key, m) => {
        if (!key) return;
        if (map.has(key) && map.get(key) !== m) map.set(key, 0);
        else if (!map.has(key)) map.set(key, m);
      };
      for (const locale of localePair()) {
        for (const width of ["long", "short"]) {
          for (const extra of [{}, { day: "numeric" }, { day: "numeric", year: "numeric" }]) {
            const o = Object.assign({ month: width, calendar: "gregory", timeZone: "UTC" }, extra);
            for (let m = 1; m <= 12; m++) {
              const part = dtf(locale, o).formatToParts(new Date(Date.UTC(2027, m - 1, 15))).find((p) => p.type === "month");
              if (!part) continue;
              const w = wordsOf(part.value);
              if (/\d/.test(latinDigits(part.value))) { w.forEach((x) => numbered.add(x)); continue; }
              put(written, w.join(""), m);
              put(plain, wordKey(w), m);
            }
          }
        }
      }
      return { written, plain, numbered };
    });
  }

  function dateFillers() {
    return cached("date-fillers", localePair().join("+"), null, () => {
      const set = new Set(BASE_DATE_FILLERS.map(fold));
      for (const locale of localePair()) {
        for (const month of ["long", "short"]) {
          const o = { day: "numeric", month, year: "numeric", calendar: "gregory", timeZone: "UTC" };
          literalWords(locale, o, SAMPLE_DAY).forEach((w) => set.add(fold(w)));
        }
      }
      monthWords().numbered.forEach((w) => set.add(fold(w)));
      return set;
    });
  }

  function timeFillers() {
    return cached("time-fillers", localePair().join("+"), null, () => {
      const set = new Set(BASE_TIME_FILLERS.map(fold));
      for (const locale of localePair()) {
        for (const cycle of ["h12", "h23"]) {
          const o = { hour: "numeric", minute: "2-digit", timeZone: "UTC", hourCycle: cycle };
          literalWords(locale, o, new Date(Date.UTC(2027, 0, 15, 15, 30))).forEach((w) => set.add(fold(w)));
        }
      }
      return set;
    });
  }

  function dayPeriods() {
    return cached("day-periods", localePair().join("+"), null, () => {
      const map = new Map();
      const add = (key, h) => {
        if (!key) return;
        if (!map.has(key)) map.set(key, new Set());
        map.get(key).add(h);
      };
      for (let h = 0; h < 24; h++) {
        for (const k of h < 12 ? ["am", "a"] : ["pm", "p"]) add(k, h);
        for (const locale of localePair()) {
          const o = { hour: "numeric", hourCycle: "h12", timeZone: "UTC" };
          const part = dtf(locale, o).formatToParts(new Date(Date.UTC(2027, 0, 15, h))).find((p) => p.type === "dayPeriod");
          if (part) add(wordKey(wordsOf(part.value)), h);
        }
      }
      return map;
    });
  }

  function monthOfKeys(writtenKey, plainKey) {
    const mw = monthWords();
    const m = mw.written.get(writtenKey) || mw.plain.get(plainKey);
    if (m) return m;
    if (mw.written.get(writtenKey) === 0 || mw.plain.get(plainKey) === 0) return 0;
    return null;
  }

  function monthByPrefix(plainKey) {
    if (Array.from(plainKey).length < 3) return null;
    const found = new Set();
    for (const [key, m] of monthWords().plain) if (m && key.startsWith(plainKey)) found.add(m);
    return found.size === 1 ? found.values().next().value : null;
  }

  // What a separator says of the month: null when it names nothing,
  // 0 when its words name no month, else the month.
  function separatorMonth(sep) {
    const all = wordsOf(sep);
    if (!all.length) return null;
    const whole = monthOfKeys(all.join(""), wordKey(all));
    if (whole) return whole;
    const fillers = dateFillers();
    const rest = all.filter((w) => !fillers.has(fold(w)));
    if (!rest.length) return null;
    const named = monthOfKeys(rest.join(""), wordKey(rest));
    if (named) return named;
    if (named !== 0) {
      const prefixed = monthByPrefix(wordKey(rest));
      if (prefixed) return prefixed;
    }
    if (rest.length === 1) {
      const w = fold(rest[0]);
      for (const f of fillers) {
        if (f && w.length > f.length && w.startsWith(f)) {
          const m = monthOfKeys(w.slice(f.length), w.slice(f.length));
          if (m) return m;
        }
      }
    }
    return 0;
  }

  const SEP_WITH_LETTERS = /^[\p{L}\p{M}\p{P}\s]*$/u;
  const SEP_PLAIN = /^[\s./,،'’·_\p{Pd}−]*$/u;

  function isBuddhist() {
    try {
      return new Intl.DateTimeFormat(settings.format_locale).resolvedOptions().calendar === "buddhist";
    } catch (_) {
      return false;
    }
  }

  function yearOf(digits) {
    if (digits.length === 2) return 2000 + Number(digits);
    if (digits.length === 4) {
      const y = Number(digits);
      return y > YEAR_MAX && isBuddhist() ? y - 543 : y;
    }
    return null;
  }

  function realDay(y, m, d) {
    if (y === null || y < YEAR_MIN || y > YEAR_MAX || m < 1 || m > 12 || d < 1) return null;
    const t = new Date(Date.UTC(y, m - 1, d));
    if (t.getUTCFullYear() !== y || t.getUTCMonth() !== m - 1 || t.getUTCDate() !== d) return null;
    return { y, m, d };
  }

  function iso(day) {
    return String(day.y).padStart(4, "0") + "-" + String(day.m).padStart(2, "0") + "-" + String(day.d).padStart(2, "0");
  }

  function todayOf(today) {
    const m = typeof today === "string" && /^(\d{4})-(\d{2})-(\d{2})$/.exec(today);
    if (m) return { y: Number(m[1]), m: Number(m[2]), d: Number(m[3]) };
    const now = new Date();
    return { y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate() };
  }

  function dayIndex(day) {
    return Date.UTC(day.y, day.m - 1, day.d) / 86400000;
  }

  // The first such day from today on, within nine years.
  function nextDay(m, d, today) {
    const from = dayIndex(today);
    for (let y = today.y; y <= today.y + 8; y++) {
      const day = realDay(y, m, d);
      if (day && dayIndex(day) >= from) return day;
    }
    return null;
  }

  function nearest(readings, today) {
    const t = dayIndex(today);
    const recent = readings.filter((r) => dayIndex(r) - t >= -90);
    if (!recent.length) return readings.reduce((a, b) => (dayIndex(b) > dayIndex(a) ? b : a));
    let best = recent[0];
    for (const r of recent) if (Math.abs(dayIndex(r) - t) < Math.abs(dayIndex(best) - t)) best = r;
    return best;
  }

  function withMonthOrder(order, first, second) {
    return order === "month_first" ? [first, second] : [second, first];
  }

  // Day and month in `order`, then the other order when that is no day.
  function readPair(a, b, yearDigits, order, today) {
    const tryOrder = (o) => {
      const [m, d] = withMonthOrder(o, Number(a), Number(b));
      if (yearDigits === null) return nextDay(m, d, today);
      return realDay(yearOf(yearDigits), m, d);
    };
    return tryOrder(order) || tryOrder(order === "month_first" ? "day_first" : "month_first");
  }

  function parseDate(text, order, today) {
    const s = prepare(text);
    if (!/\d/.test(s)) return null;
    const setting = order === "day_first" || order === "month_first" ? order : "auto";
    const layout = dateLayout(setting);
    const now = todayOf(today);
    const numbers = s.match(/\d+/g);
    const seps = s.split(/\d+/);
    for (const sep of seps) {
      const ok = /\p{L}/u.test(sep) ? SEP_WITH_LETTERS.test(sep) : SEP_PLAIN.test(sep);
      if (!ok) return null;
    }
    const months = seps.map(separatorMonth);
    if (months.includes(0)) return null;
    const named = months.filter((m) => m !== null);
    if (named.length > 1) return null;

    let day = null;
    if (named.length === 1) {
      const month = named[0];
      if (numbers.length > 2) return null;
      let dayDigits;
      let yearDigits = null;
      if (numbers.length === 2 && numbers[0].length === 4) { yearDigits = numbers[0]; dayDigits = numbers[1]; }
      else { dayDigits = numbers[0]; yearDigits = numbers.length === 2 ? numbers[1] : null; }
      if (dayDigits.length > 2) return null;
      day = yearDigits === null ? nextDay(month, Number(dayDigits), now) : realDay(yearOf(yearDigits), month, Number(dayDigits));
      return day ? iso(day) : null;
    }

    if (numbers.length === 1) {
      const n = numbers[0];
      if (n.length !== 8) return null;
      day = realDay(yearOf(n.slice(0, 4)), Number(n.slice(4, 6)), Number(n.slice(6, 8))) ||
        readPair(n.slice(0, 2), n.slice(2, 4), n.slice(4), layout.order, now);
      return day ? iso(day) : null;
    }
    if (numbers.length > 3 || numbers[1].length > 2) return null;
    if (numbers[0].length === 4) {
      if (numbers.length < 3 || numbers[2].length > 2) return null;
      day = realDay(yearOf(numbers[0]), Number(numbers[1]), Number(numbers[2]));
      return day ? iso(day) : null;
    }
    if (numbers[0].length >= 3) return null;
    const between = seps.slice(1, numbers.length);
    const dots = between.length > 0 && between.every((x) => x.includes("."));
    const yearDigits = numbers.length === 3 ? numbers[2] : null;
    const pairOrder = dots ? (yearDigits === null ? layout.dots : "day_first") : layout.order;
    const yearLast = readPair(numbers[0], numbers[1], yearDigits, pairOrder, now);
    const table = numericDates(settings.format_locale);
    const eitherEnd = numbers.length === 3 && numbers[0].length === 2 && numbers[2].length <= 2 &&
      setting === "auto" && table.yearFirst && (!dots || layout.dotted);
    if (eitherEnd) {
      const yearFirst = realDay(yearOf(numbers[0]), Number(numbers[1]), Number(numbers[2]));
      const readings = [yearFirst, yearLast].filter(Boolean);
      day = readings.length ? nearest(readings, now) : null;
    } else {
      day = yearLast;
    }
    return day ? iso(day) : null;
  }

  function dateInput(stored, order) {
    const m = typeof stored === "string" && /^(\d{4})-(\d{2})-(\d{2})$/.exec(stored);
    if (!m) return "";
    const when = new Date(Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3])));
    if (Number.isNaN(when.getTime())) return stored;
    const fields = {};
    for (const p of dtf(numericLocale(), DATE_BOX).formatToParts(when)) {
      if (p.type === "year" || p.type === "month" || p.type === "day") fields[p.type] = p.value.replace(BIDI, "");
    }
    const text = dateLayout(order).pieces.map((p) => (p.type === "literal" ? p.value : fields[p.type])).join("");
    return parseDate(text, order) === stored ? text : stored;
  }

  function twelveHourClock() {
    if (settings.hour_cycle) return settings.hour_cycle.startsWith("h1");
    try {
      const cycle = dtf(settings.format_locale, { hour: "numeric" }).resolvedOptions().hourCycle || "";
      return cycle.startsWith("h1");
    } catch (_) {
      return false;
    }
  }

  const TIME_SEP = /^[\p{L}\p{M}\s:.,'’]*$/u;

  function parseTime(text, was) {
    const s = prepare(text);
    const runs = s.match(/\d+/g);
    if (!runs || runs.length > 3) return null;
    for (const sep of s.split(/\d+/)) if (!TIME_SEP.test(sep)) return null;
    const periods = dayPeriods();
    const all = wordsOf(s);
    let period = null;
    if (all.length) {
      const whole = wordKey(all);
      if (periods.has(whole)) period = periods.get(whole);
      else {
        const fillers = timeFillers();
        const rest = all.filter((w) => !fillers.has(fold(w)));
        if (rest.length) period = periods.get(wordKey(rest)) || new Set();
      }
    }
    let hourDigits;
    let minute = "00";
    let second = "00";
    if (runs.length === 1 && (runs[0].length === 3 || runs[0].length === 4)) {
      hourDigits = runs[0].slice(0, -2);
      minute = runs[0].slice(-2);
    } else {
      hourDigits = runs[0];
      if (runs.length > 1) minute = runs[1];
      if (runs.length > 2) second = runs[2];
    }
    if (hourDigits.length < 1 || hourDigits.length > 2) return null;
    if (minute.length !== 2 || Number(minute) > 59 || second.length !== 2 || Number(second) > 59) return null;
    const typed = Number(hourDigits);
    let h;
    if (period) {
      const candidates = typed > 12 ? [typed] : [typed % 12, (typed % 12) + 12];
      h = candidates.find((c) => period.has(c));
      if (h === undefined) return null;
    } else if (twelveHourClock()) {
      if ((hourDigits.length === 2 && hourDigits[0] === "0") || typed > 12) h = typed;
      else {
        const w = /^(\d{2}):(\d{2})$/.exec(String(was || ""));
        const afternoon = w ? Number(w[1]) >= 12 : typed >= 1 && typed <= 6 ? true : typed === 12;
        h = afternoon ? (typed % 12) + 12 : typed % 12;
      }
    } else {
      h = typed;
    }
    if (h < 0 || h > 23) return null;
    return String(h).padStart(2, "0") + ":" + minute;
  }

  function timeBoxOptions() {
    return withClock({ hour: "numeric", minute: "2-digit", timeZone: "UTC" });
  }

  function timeInput(stored) {
    const m = typeof stored === "string" && /^(\d{2}):(\d{2})$/.exec(stored);
    if (!m || Number(m[1]) > 23 || Number(m[2]) > 59) return "";
    const parts = dtf(settings.format_locale, timeBoxOptions())
      .formatToParts(new Date(Date.UTC(2027, 0, 15, Number(m[1]), Number(m[2]))));
    const hourAt = parts.findIndex((p) => p.type === "hour");
    const minuteAt = parts.findIndex((p) => p.type === "minute");
    const text = parts.map((p, i) => {
      if (p.type !== "literal" || !/\p{L}/u.test(p.value)) return p.value;
      const between = i > Math.min(hourAt, minuteAt) && i < Math.max(hourAt, minuteAt);
      return between ? p.value : " ";
    }).join("").replace(BIDI, "").replace(/\s+/gu, " ").trim();
    return parseTime(text, stored) === stored ? text : stored;
  }

  function timePattern(letters) {
    const l = Object.assign({ hour: "HH", minute: "MM" }, letters || {});
    let out = l.hour + ":" + l.minute;
    if (twelveHourClock()) {
      const names = [9, 15].map((h) => {
        const part = dtf(settings.format_locale, { hour: "numeric", hourCycle: "h12", timeZone: "UTC" })
          .formatToParts(new Date(Date.UTC(2027, 0, 15, h))).find((p) => p.type === "dayPeriod");
        return part ? part.value.replace(BIDI, "") : "";
      }).filter(Boolean);
      if (names.length) out += " " + names.join("/");
    }
    return out;
  }

  window.Fmt = Object.freeze({
    configure,
    get locale() { return settings.format_locale; },
    get uiLocale() { return settings.ui_locale; },
    date, time, hour, dateTime, dateRange, weekday, weekdayNames, monthNames, relativeDay, capitalize, zoneDay,
    number, percent, hours, duration, clock, fileSize,
    list, regionName, region,
    firstDayOfWeek, firstDayFromTable, weekdayIndex, weekStart,
    compare, fold, matches,
    dateOrder, numericLocale, numericDates, dateInput, datePattern, parseDate, timeInput, timePattern, parseTime,
  });
})();
