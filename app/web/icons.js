// `OrvaneIcons`: icon name -> inline SVG text. Line icons on a 24-pixel grid,
// stroke 1.75 in the current text colour, each with its default size.
const SMALL = "w-3.5 h-3.5 shrink-0";
const NORMAL = "w-4 h-4 shrink-0";
const SIZES = {
  tick: "w-3 h-3 shrink-0",
};
for (const name of ["alarm", "urgent", "deepFlow", "lowEnergy", "mediumFocus", "pencil", "quickWin", "search",
  "chevronLeft", "chevronRight", "zoom", "flag", "shield", "fire", "bolt", "target", "rocket", "maximize", "pin",
  "tag", "bookmark", "letGo", "heart", "repeat"]) {
  SIZES[name] = SMALL;
}

// Paths in "d" text; a leading "c:" draws a circle "c:cx,cy,r".
const DRAWINGS = {
  ai: ["M12 3l1.8 4.7L18.5 9.5l-4.7 1.8L12 16l-1.8-4.7L5.5 9.5l4.7-1.8z", "M19 15l.8 2.2 2.2.8-2.2.8L19 21l-.8-2.2-2.2-.8 2.2-.8z"],
  alarm: ["c:12,13,7", "M12 10v3l2 2", "M5 4L2.5 6.5", "M19 4l2.5 2.5"],
  urgent: ["M12 3l9.5 17H2.5z", "M12 10v4", "M12 17h.01"],
  brain: ["M9 4a3 3 0 0 0-3 3 3 3 0 0 0-2 5 3 3 0 0 0 2 5 3 3 0 0 0 6 1V5a2 2 0 0 0-3-1z", "M15 4a3 3 0 0 1 3 3 3 3 0 0 1 2 5 3 3 0 0 1-2 5 3 3 0 0 1-6 1"],
  calendarEvent: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4", "M16 3v4", "M8 14h4v3H8z"],
  calendarMonth: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4", "M16 3v4", "M8 14h.01M12 14h.01M16 14h.01M8 17h.01M12 17h.01"],
  check: ["M5 12.5l4.5 4.5L19 7.5"],
  clearDay: ["c:12,12,4", "M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"],
  crop: ["M6 2v16h16", "M2 6h16v16"],
  csv: ["M5 3h10l4 4v14H5z", "M14 3v5h5", "M8 13h8M8 17h8"],
  deepFlow: ["M3 9c3-3 6 3 9 0s6 3 9 0", "M3 15c3-3 6 3 9 0s6 3 9 0"],
  eveningShutdown: ["M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z"],
  eye: ["M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z", "c:12,12,3"],
  eyeSlash: ["M3 3l18 18", "M10.6 5.1A10 10 0 0 1 12 5c6.5 0 10 7 10 7a17 17 0 0 1-3 3.9", "M6.6 6.6C3.8 8.4 2 12 2 12s3.5 7 10 7a9.8 9.8 0 0 0 5.4-1.6", "M9.9 9.9a3 3 0 0 0 4.2 4.2"],
  people: ["c:9,8,3.5", "M2 20c0-3.9 3.1-6 7-6s7 2.1 7 6", "M16 4.5a3.5 3.5 0 0 1 0 7", "M18 14c2.4.6 4 2.6 4 6"],
  fileCsv: ["M5 3h10l4 4v14H5z", "M14 3v5h5", "M8 12h2M8 15h2M8 18h2M12 12h4M12 15h4M12 18h4"],
  fileJson: ["M5 3h10l4 4v14H5z", "M14 3v5h5", "M10 11c-1 0-1.5.5-1.5 1.5v.5l-1 1 1 1v.5c0 1 .5 1.5 1.5 1.5", "M14 11c1 0 1.5.5 1.5 1.5v.5l1 1-1 1v.5c0 1-.5 1.5-1.5 1.5"],
  folder: ["M3 6h6l2 2h10v11H3z"],
  heavyFriction: ["M4 20h16", "M6 20V10l6-6 6 6v10", "M10 20v-5h4v5"],
  importExport: ["M7 4v14", "M3 8l4-4 4 4", "M17 20V6", "M13 16l4 4 4-4"],
  inboxStack: ["M3 13h5l1.5 2h5l1.5-2h5", "M3 13l2.5-7h13L21 13v6H3z", "M7 3h10"],
  json: ["M8 4c-2 0-3 1-3 3v2l-2 3 2 3v2c0 2 1 3 3 3", "M16 4c2 0 3 1 3 3v2l2 3-2 3v2c0 2-1 3-3 3"],
  list: ["M9 6h11M9 12h11M9 18h11", "M4 6h.01M4 12h.01M4 18h.01"],
  bulletList: ["c:5,6,1", "c:5,12,1", "c:5,18,1", "M9 6h11M9 12h11M9 18h11"],
  home: ["M3 11l9-7 9 7", "M5 10v10h14V10", "M10 20v-6h4v6"],
  listAdd: ["M4 6h12M4 12h12M4 18h7", "M18 15v6M15 18h6"],
  lock: ["M5 11h14v10H5z", "M8 11V7a4 4 0 0 1 8 0v4"],
  lowEnergy: ["M7 7h12v10H7z", "M19 10h2v4h-2", "M10 10v4"],
  menu: ["M4 6h16M4 12h16M4 18h16"],
  mediumFocus: ["c:12,12,8", "c:12,12,3"],
  moon: ["M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z"],
  morningPlanDump: ["M4 18h16", "M7 14a5 5 0 0 1 10 0", "M12 4v3M5 8l2 2M19 8l-2 2"],
  morningPlanRitual: ["M4 18h16", "M7 14a5 5 0 0 1 10 0", "M9 21h6"],
  openingTimes: ["c:12,12,9", "M12 7v5h4"],
  pencil: ["M4 20h4L19 9l-4-4L4 16z", "M13.5 6.5l4 4"],
  plus: ["M12 5v14M5 12h14"],
  quickWin: ["M13 2L4 14h7l-1 8 9-12h-7z"],
  search: ["c:11,11,7", "M20 20l-4-4"],
  settings: ["c:12,12,3", "M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9L7 7M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"],
  sun: ["c:12,12,4", "M12 2v2M12 20v2M2 12h2M20 12h2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"],
  test: ["M9 3h6", "M10 3v6L4.5 19a1.5 1.5 0 0 0 1.3 2h12.4a1.5 1.5 0 0 0 1.3-2L14 9V3"],
  timeline: ["M4 12h16", "c:7,12,2", "c:17,12,2", "M12 6v12"],
  trash: ["M4 7h16", "M9 7V4h6v3", "M6 7l1 13h10l1-13"],
  trim: ["c:6,7,3", "c:6,17,3", "M8.5 8.5L20 20", "M8.5 15.5L20 4"],
  weeklyReview: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4M16 3v4", "M8 15l2 2 4-4"],
  tick: ["M5 12.5l4.5 4.5L19 7.5"],
  more: ["M6 12h.01M12 12h.01M18 12h.01"],
  moreVertical: ["M12 6h.01M12 12h.01M12 18h.01"],
  captureThoughts: ["M4 5h16v11H9l-5 4z", "M8 9h8M8 12h5"],
  speaker: ["M4 9h4l5-4v14l-5-4H4z", "M17 9a4 4 0 0 1 0 6", "M19.5 6.5a8 8 0 0 1 0 11"],
  chevronLeft: ["M15 5l-7 7 7 7"],
  chevronRight: ["M9 5l7 7-7 7"],
  zoom: ["c:11,11,7", "M20 20l-4-4", "M11 8v6M8 11h6"],
  calendar: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4M16 3v4"],
  clock: ["c:12,12,9", "M12 7v5l3 2"],
  globe: ["c:12,12,9", "M3 12h18", "M12 3c2.5 2.5 3.5 5.5 3.5 9s-1 6.5-3.5 9c-2.5-2.5-3.5-5.5-3.5-9s1-6.5 3.5-9z"],
  inbox: ["M3 13h5l1.5 2h5l1.5-2h5", "M3 13l2.5-8h13L21 13v7H3z"],
  sparkles: ["M10 3l1.6 4.4L16 9l-4.4 1.6L10 15l-1.6-4.4L4 9l4.4-1.6z", "M18 14l.8 2.2L21 17l-2.2.8L18 20l-.8-2.2L15 17l2.2-.8z"],
  wand: ["M4 20L15 9", "M13 7l4 4", "M18 3v3M16.5 4.5h3M20 8v2M19 9h2"],
  welcome: ["M7 11l4-4a2 2 0 0 1 3 3l-1 1h5a2 2 0 0 1 0 4h-1a2 2 0 0 1-2 2H9l-2-2z", "M3 11h4v7H3z"],
  lists: ["M8 6h12M8 12h12M8 18h12", "M4 5l1 1 1.5-1.5M4 11l1 1 1.5-1.5M4 17l1 1 1.5-1.5"],
  feedback: ["M4 5h16v11H9l-5 4z", "M12 8v3M12 13.5h.01"],
  cog: ["c:12,12,3", "M19.4 15a1.7 1.7 0 0 0 .3 1.8l.1.1a2 2 0 1 1-2.8 2.8l-.1-.1a1.7 1.7 0 0 0-1.8-.3 1.7 1.7 0 0 0-1 1.5V21a2 2 0 1 1-4 0v-.1a1.7 1.7 0 0 0-1.1-1.5 1.7 1.7 0 0 0-1.8.3l-.1.1a2 2 0 1 1-2.8-2.8l.1-.1a1.7 1.7 0 0 0 .3-1.8 1.7 1.7 0 0 0-1.5-1H3a2 2 0 1 1 0-4h.1a1.7 1.7 0 0 0 1.5-1.1 1.7 1.7 0 0 0-.3-1.8l-.1-.1a2 2 0 1 1 2.8-2.8l.1.1a1.7 1.7 0 0 0 1.8.3H9a1.7 1.7 0 0 0 1-1.5V3a2 2 0 1 1 4 0v.1a1.7 1.7 0 0 0 1 1.5 1.7 1.7 0 0 0 1.8-.3l.1-.1a2 2 0 1 1 2.8 2.8l-.1.1a1.7 1.7 0 0 0-.3 1.8V9a1.7 1.7 0 0 0 1.5 1H21a2 2 0 1 1 0 4h-.1a1.7 1.7 0 0 0-1.5 1z"],
  flag: ["M5 21V4", "M5 4h12l-2 4 2 4H5"],
  shield: ["M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z"],
  fire: ["M12 3c1 3 5 5 5 10a5 5 0 0 1-10 0c0-2 1-3.5 2-4.5 0 2 1 3 2 3 0-3 0-5 1-8.5z"],
  bolt: ["M13 2L4 14h7l-1 8 9-12h-7z"],
  coffee: ["M4 9h12v6a5 5 0 0 1-5 5H9a5 5 0 0 1-5-5z", "M16 11h2a2 2 0 0 1 0 4h-2", "M8 3v3M12 3v3"],
  leaf: ["M5 19C5 10 10 5 20 4c-1 10-6 15-15 15z", "M5 19l7-7"],
  documentText: ["M5 3h10l4 4v14H5z", "M14 3v5h5", "M8 12h8M8 16h8M8 8h3"],
  target: ["c:12,12,9", "c:12,12,5", "c:12,12,1"],
  rocket: ["M5 15c-1.5 1.5-2 5-2 5s3.5-.5 5-2", "M9 15l-3-3c2-6 7-9 14-9 0 7-3 12-9 14z", "c:15,9,1.5"],
  xMark: ["M6 6l12 12M18 6L6 18"],
  maximize: ["M4 9V4h5M20 9V4h-5M4 15v5h5M20 15v5h-5"],
  pin: ["M9 4h6l-1 6 4 3v2H6v-2l4-3z", "M12 15v6"],
  tag: ["M3 12V3h9l9 9-9 9z", "M7.5 7.5h.01"],
  bookmark: ["M6 3h12v18l-6-4-6 4z"],
  letGo: ["M12 20c-4-2-7-5-7-9a7 7 0 0 1 14 0c0 4-3 7-7 9z", "M12 20v-7", "M9 10l3 3 3-3"],
  info: ["c:12,12,9", "M12 11v6", "M12 7.5h.01"],
  help: ["c:12,12,9", "M9.5 9a2.5 2.5 0 0 1 5 .5c0 2-2.5 2-2.5 4", "M12 17h.01"],
  systemUpdate: ["M6 3h12v18H6z", "M12 8v7", "M9 12l3 3 3-3"],
  certificate: ["M4 4h16v11H4z", "M8 8h8M8 11h5", "c:16,17,2.5", "M14.5 19l-.5 3 2-1 2 1-.5-3"],
  unorderedList: ["c:5,6,1", "c:5,12,1", "c:5,18,1", "M9 6h11M9 12h11M9 18h11"],
  phoneApps: ["M7 2h10v20H7z", "M11 18h2"],
  http: ["M3 9v6M3 12h3M6 9v6", "M9 9h4M11 9v6", "M15 9h4M17 9v6", "M20 9v6"],
  laptopSync: ["M4 5h16v10H4z", "M2 19h20", "M10 8a2.5 2.5 0 0 1 4 1", "M14 12a2.5 2.5 0 0 1-4-1"],
  appStore: ["M4 4h16v16H4z", "M9 16l3-8 3 8", "M8 13h8"],
  bell: ["M6 16V11a6 6 0 0 1 12 0v5l2 2H4z", "M10 20a2 2 0 0 0 4 0"],
  calendarCheck: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4M16 3v4", "M9 15l2 2 4-4"],
  bellSlash: ["M3 3l18 18", "M6 16V11a6 6 0 0 1 1-3.3", "M9.5 5.5A6 6 0 0 1 18 11v4", "M4 18h13", "M10 20a2 2 0 0 0 4 0"],
  bookBookmark: ["M5 4h12a2 2 0 0 1 2 2v15H7a2 2 0 0 1-2-2z", "M5 17a2 2 0 0 1 2-2h12", "M11 4v6l2-1.5 2 1.5V4"],
  badge: ["M12 2l2.4 2.1 3.2-.3.6 3.1 2.8 1.6-1.4 2.9 1.4 2.9-2.8 1.6-.6 3.1-3.2-.3L12 22l-2.4-2.1-3.2.3-.6-3.1L3 15.5l1.4-2.9L3 9.7l2.8-1.6.6-3.1 3.2.3z", "M9 12l2 2 4-4"],
  repeat: ["M16 3l3 3-3 3", "M5 12V9a3 3 0 0 1 3-3h11", "M8 21l-3-3 3-3", "M19 12v3a3 3 0 0 1-3 3H5"],
  heart: ["M12 20s-8-4.5-8-10.5A4.5 4.5 0 0 1 12 7a4.5 4.5 0 0 1 8 2.5C20 15.5 12 20 12 20z"],
};

function svg(parts, classes) {
  const body = parts.map((p) => {
    if (p.startsWith("c:")) {
      const [cx, cy, r] = p.slice(2).split(",");
      return `<circle cx="${cx}" cy="${cy}" r="${r}"/>`;
    }
    return `<path d="${p}"/>`;
  }).join("");
  return `<svg class="${classes}" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="1.75" ` +
    `stroke-linecap="square" stroke-linejoin="miter" aria-hidden="true" focusable="false">${body}</svg>`;
}

const icons = {};
for (const [name, parts] of Object.entries(DRAWINGS)) icons[name] = svg(parts, SIZES[name] || NORMAL);
// Chevrons that point somewhere turn round in right-to-left layout.
icons.chevronLeftDirectional = svg(DRAWINGS.chevronLeft, SIZES.chevronLeft + " icon-directional");
icons.chevronRightDirectional = svg(DRAWINGS.chevronRight, SIZES.chevronRight + " icon-directional");

export const OrvaneIcons = Object.freeze(icons);

window.OrvaneIcons = OrvaneIcons;
