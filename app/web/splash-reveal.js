// The start-up screen's reveal: the logo's mark seen through a clear glass
// tile that grows, bends the mark at its corners and lets go. One WebGL2 pass
// over a signed distance field of the mark. Without WebGL2 the static logo
// stays; with reduced motion one still frame is drawn.
(function () {
  "use strict";

  const splash = document.getElementById("splash");
  if (!splash) return;

  const TIMELINE_S = 3.5;
  const LET_GO_S = 2.4;
  const STILL_S = 1.4;
  const FIELD = 1024;
  const MARK_RGB = [1.0, 0x59 / 255, 0x2f / 255];

  let seen = false;
  try {
    seen = window.localStorage.getItem("orvane-splash-seen") === "1";
    window.localStorage.setItem("orvane-splash-seen", "1");
  } catch (_) { /* a first launch, as far as we can tell */ }
  const speed = seen ? 1.75 : 1;
  const reduced = Boolean(window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches);

  const canvas = document.createElement("canvas");
  canvas.className = "fluent-splash-canvas";
  canvas.setAttribute("aria-hidden", "true");
  let gl = null;
  try {
    gl = canvas.getContext("webgl2", { premultipliedAlpha: true, alpha: true, antialias: false });
    if (!gl) throw new Error("no WebGL2 context");
  } catch (e) {
    console.warn("Splash reveal unavailable:", e);
    return;
  }

  if (!reduced) splash.dataset.minMs = String(Math.round(performance.now() + (TIMELINE_S / speed) * 1000 + 400));

  const VERTEX = `#version 300 es
in vec2 a_pos;
out vec2 v_uv;
void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); }`;

  // The mark sits at the logo's place and size; the tile is a rounded
  // square whose rim refracts what lies under it, splitting the colours.
  const FRAGMENT = `#version 300 es
precision highp float;
in vec2 v_uv;
out vec4 o;
uniform sampler2D u_field;
uniform vec2 u_res;
uniform float u_mark;
uniform float u_tile;
uniform float u_bend;
uniform float u_plate;
uniform float u_zoom;
uniform vec3 u_back;
uniform float u_backAlpha;
uniform vec3 u_markRgb;
uniform float u_strength;

float markAlpha(vec2 p) {
  vec2 uv = p / u_mark + 0.5;
  if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 0.0;
  float d = texture(u_field, vec2(uv.x, 1.0 - uv.y)).r * u_mark;
  return clamp(0.5 - d, 0.0, 1.0);
}

float box(vec2 p, float half_, float r) {
  vec2 q = abs(p) - vec2(half_ - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  vec2 p = (v_uv - 0.5) * u_res;
  float half_ = u_tile * 0.5;
  float d = box(p, half_, half_ * 0.28);
  float inside = clamp(0.5 - d, 0.0, 1.0);
  float rim = inside * smoothstep(-half_ * 0.45, 0.0, d);
  vec2 dir = normalize(p + 1e-4);
  vec2 lens = p / u_zoom;
  vec2 off = dir * rim * u_bend * u_tile * 0.22;
  float disp = rim * u_bend * u_strength * 3.0;
  vec2 q = mix(p, lens, inside * u_bend) - off;
  vec3 seenMark = vec3(
    markAlpha(q - dir * disp) * u_markRgb.r,
    markAlpha(q) * u_markRgb.g,
    markAlpha(q + dir * disp) * u_markRgb.b);
  float a = max(markAlpha(q - dir * disp), max(markAlpha(q), markAlpha(q + dir * disp)));
  vec3 plate = mix(u_back, vec3(1.0), 0.18 * u_strength);
  vec3 under = mix(u_back, plate, inside * u_plate);
  float edge = inside * (1.0 - smoothstep(0.0, 2.0, abs(d))) * u_plate;
  vec3 colour = mix(under, seenMark / max(a, 1e-4), a);
  colour = mix(colour, vec3(1.0), edge * 0.35);
  float alpha = max(u_backAlpha, max(a, inside * u_plate * 0.6));
  o = vec4(colour * alpha, alpha);
}`;

  function compile(type, source) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s) || "shader");
    return s;
  }

  let program;
  try {
    program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, VERTEX));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, FRAGMENT));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program) || "link");
  } catch (e) {
    console.warn("Splash reveal unavailable:", e);
    delete splash.dataset.minMs;
    return;
  }

  // Exact squared Euclidean distance transform, one dimension at a time.
  function edt1d(f, n, d, v, z) {
    let k = 0;
    v[0] = 0;
    z[0] = -Infinity;
    z[1] = Infinity;
    for (let q = 1; q < n; q++) {
      let s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
      while (s <= z[k]) {
        k--;
        s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
      }
      k++;
      v[k] = q;
      z[k] = s;
      z[k + 1] = Infinity;
    }
    k = 0;
    for (let q = 0; q < n; q++) {
      while (z[k + 1] < q) k++;
      d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
  }

  function edt(grid, n) {
    const f = new Float64Array(n);
    const d = new Float64Array(n);
    const v = new Int32Array(n);
    const z = new Float64Array(n + 1);
    for (let x = 0; x < n; x++) {
      for (let y = 0; y < n; y++) f[y] = grid[y * n + x];
      edt1d(f, n, d, v, z);
      for (let y = 0; y < n; y++) grid[y * n + x] = d[y];
    }
    for (let y = 0; y < n; y++) {
      for (let x = 0; x < n; x++) f[x] = grid[y * n + x];
      edt1d(f, n, d, v, z);
      for (let x = 0; x < n; x++) grid[y * n + x] = d[x];
    }
  }

  function buildField(markPath) {
    const paint = document.createElement("canvas");
    paint.width = paint.height = FIELD;
    const c = paint.getContext("2d");
    const path = new Path2D(markPath.d);
    const draw = (scale, dx, dy) => {
      c.setTransform(scale, 0, 0, scale, dx, dy);
      c.lineWidth = markPath.width;
      c.lineCap = "round";
      c.lineJoin = "round";
      c.strokeStyle = "#fff";
      c.stroke(path);
    };
    draw(FIELD / 72, 0, 0);
    let data = c.getImageData(0, 0, FIELD, FIELD).data;
    let minX = FIELD, minY = FIELD, maxX = -1, maxY = -1;
    for (let y = 0; y < FIELD; y++) {
      for (let x = 0; x < FIELD; x++) {
        if (data[(y * FIELD + x) * 4 + 3] > 8) {
          if (x < minX) minX = x;
          if (x > maxX) maxX = x;
          if (y < minY) minY = y;
          if (y > maxY) maxY = y;
        }
      }
    }
    if (maxX < 0) return null;
    const w = maxX - minX + 1;
    const h = maxY - minY + 1;
    const fit = (FIELD * 0.75) / Math.max(w, h);
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, FIELD, FIELD);
    const scale = (FIELD / 72) * fit;
    draw(scale, FIELD / 2 - (minX + w / 2) * fit, FIELD / 2 - (minY + h / 2) * fit);
    data = c.getImageData(0, 0, FIELD, FIELD).data;
    const outside = new Float64Array(FIELD * FIELD);
    const inside = new Float64Array(FIELD * FIELD);
    for (let i = 0; i < FIELD * FIELD; i++) {
      const on = data[i * 4 + 3] > 127;
      outside[i] = on ? 0 : 1e20;
      inside[i] = on ? 1e20 : 0;
    }
    edt(outside, FIELD);
    edt(inside, FIELD);
    const field = new Float32Array(FIELD * FIELD);
    for (let i = 0; i < FIELD * FIELD; i++) field[i] = (Math.sqrt(outside[i]) - Math.sqrt(inside[i])) / FIELD;
    return field;
  }

  function loadMark() {
    return fetch("./logo.svg").then((r) => (r.ok ? r.text() : Promise.reject(new Error(String(r.status))))).then(
      (text) => {
        const d = /<path[^>]*\sid="mark"[^>]*\sd="([^"]*)"/.exec(text) || /<path[^>]*\sd="([^"]*)"/.exec(text);
        const width = /stroke-width="([\d.]+)"/.exec(text);
        if (!d || !d[1].trim()) {
          console.warn("Splash reveal: the logo is empty");
          return null;
        }
        return { d: d[1], width: width ? Number(width[1]) : 4 };
      },
      () => {
        console.warn("Splash reveal: the logo could not be loaded");
        return null;
      });
  }

  function spring(t) {
    // Under-damped: overshoots a little, then settles on 1.
    if (t <= 0) return 0;
    return 1 - Math.exp(-6 * t) * Math.cos(9 * t);
  }

  const root = document.documentElement;
  let lastT = 0;
  let uniforms = null;

  function look() {
    const dark = root.getAttribute("data-theme") === "dark";
    const mica = root.hasAttribute("data-mica") && root.getAttribute("data-os") === "windows";
    return {
      back: dark ? [0, 0, 0] : [0xe9 / 255, 0xe9 / 255, 0xeb / 255],
      backAlpha: mica ? 0 : 1,
      strength: dark ? 1.0 : 0.7,
    };
  }

  function frame(t) {
    lastT = t;
    const dpr = Math.min(window.devicePixelRatio || 1, 2);
    const cssW = window.innerWidth;
    const cssH = window.innerHeight;
    const w = Math.max(1, Math.round(cssW * dpr));
    const h = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    gl.viewport(0, 0, w, h);
    const tileMax = Math.min(256, Math.min(cssW, cssH) / 1.75) * dpr;
    const grow = spring(Math.min(t, LET_GO_S) / 1.2);
    const letGo = Math.min(1, Math.max(0, (t - LET_GO_S) / (TIMELINE_S - LET_GO_S)));
    const ease = letGo * letGo * (3 - 2 * letGo);
    const l = look();
    gl.uniform2f(uniforms.res, w, h);
    gl.uniform1f(uniforms.mark, 128 * dpr * (1 / 0.75));
    gl.uniform1f(uniforms.tile, Math.max(1, tileMax * (0.25 + 0.75 * grow) * (1 + 0.6 * ease)));
    gl.uniform1f(uniforms.bend, 1 - ease);
    gl.uniform1f(uniforms.plate, 1 - ease);
    gl.uniform1f(uniforms.zoom, 1 + 0.8 * (1 - grow) + 0.15);
    gl.uniform3fv(uniforms.back, l.back);
    gl.uniform1f(uniforms.backAlpha, l.backAlpha);
    gl.uniform3fv(uniforms.markRgb, MARK_RGB);
    gl.uniform1f(uniforms.strength, l.strength);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }

  function start(field) {
    gl.useProgram(program);
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 3, -1, -1, 3]), gl.STATIC_DRAW);
    const at = gl.getAttribLocation(program, "a_pos");
    gl.enableVertexAttribArray(at);
    gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 0, 0);
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.R16F, FIELD, FIELD, 0, gl.RED, gl.FLOAT, field);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const u = (name) => gl.getUniformLocation(program, name);
    uniforms = { res: u("u_res"), mark: u("u_mark"), tile: u("u_tile"), bend: u("u_bend"), plate: u("u_plate"),
      zoom: u("u_zoom"), back: u("u_back"), backAlpha: u("u_backAlpha"), markRgb: u("u_markRgb"),
      strength: u("u_strength") };
    gl.uniform1i(u("u_field"), 0);

    splash.appendChild(canvas);
    splash.classList.add("has-reveal");

    new MutationObserver(() => { if (splash.isConnected) frame(lastT); })
      .observe(root, { attributes: true, attributeFilter: ["data-mica", "data-theme"] });

    if (reduced) { frame(STILL_S); return; }
    const began = performance.now();
    const tick = (now) => {
      if (!splash.isConnected) return;
      const t = ((now - began) / 1000) * speed;
      frame(Math.min(t, TIMELINE_S));
      if (t < TIMELINE_S) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  // The field is built after the backdrop has painted, so the first frame
  // never waits for it.
  requestAnimationFrame(() => requestAnimationFrame(() => {
    loadMark().then((mark) => {
      if (!mark || !splash.isConnected) return;
      const field = buildField(mark);
      if (!field) {
        console.warn("Splash reveal: the logo is empty");
        return;
      }
      start(field);
    }).catch((e) => console.warn("Splash reveal unavailable:", e));
  }));
})();
