// The export passphrase rule, as the program checks it again: not empty,
// 12 to 1024 characters (code points), and at least 5 different characters
// once lower-cased. Gives null when accepted, else the problem and, for a
// short one, its length. A plain function of its argument.
const MIN_CHARS = 12;
const MAX_CHARS = 1024;
const MIN_DISTINCT = 5;

function passphraseProblem(text) {
  const value = String(text === undefined || text === null ? "" : text);
  if (!value.trim()) return { problem: "empty" };
  const chars = Array.from(value).length;
  if (chars < MIN_CHARS) return { problem: "short", chars };
  if (chars > MAX_CHARS) return { problem: "long" };
  if (new Set(Array.from(value.toLowerCase())).size < MIN_DISTINCT) return { problem: "repeats" };
  return null;
}

export const OrvaneExportPassphrase = Object.freeze({ passphraseProblem, MIN_CHARS, MAX_CHARS, MIN_DISTINCT });
