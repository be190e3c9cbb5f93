// The reading and writing of the date and time boxes' text for `Fmt`: the
// region's numeric date order, month and day-period words in any script,
// and lenient parsing of what a person types. fmt.js builds it in; load
// this file just before fmt.js.
// core: the formatter's settings() and its cached formatters and helpers.
function create(core) {
  const { cached, date, dtf, fold, hour, list, subtags, time, withClock } = core;
  const current = () => core.settings();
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
    const t = tag === undefined ? current().format_locale : String(tag);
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
    return cached("date-layout", current().format_locale, s, () => {
      const table = numericDates(current().format_locale);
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
    return [current().format_locale, current().ui_locale];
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
      return new Intl.DateTimeFormat(current().format_locale).resolvedOptions().calendar === "buddhist";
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
    const table = numericDates(current().format_locale);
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
    if (current().hour_cycle) return current().hour_cycle.startsWith("h1");
    try {
      const cycle = dtf(current().format_locale, { hour: "numeric" }).resolvedOptions().hourCycle || "";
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
    const parts = dtf(current().format_locale, timeBoxOptions())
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
        const part = dtf(current().format_locale, { hour: "numeric", hourCycle: "h12", timeZone: "UTC" })
          .formatToParts(new Date(Date.UTC(2027, 0, 15, h))).find((p) => p.type === "dayPeriod");
        return part ? part.value.replace(BIDI, "") : "";
      }).filter(Boolean);
      if (names.length) out += " " + names.join("/");
    }
    return out;
  }

  return { dateOrder, numericLocale, numericDates, dateInput, datePattern, parseDate, timeInput, timePattern, parseTime };
}

export const OrvaneFmtBoxes = Object.freeze({ create });
