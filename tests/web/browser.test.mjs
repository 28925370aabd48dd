// The browser build in headless Chromium, through the page's automation interface
// (window.tiaraDash): the title's frame is the native program's, the recorded story walk reaches
// the replay by touches, a reload keeps the progress, Arabic text is laid out as natively.
//   node --test tests/web/browser.test.mjs
// with TD_WEB_OUT (the built page), TD_NATIVE (the native tiaradash), TD_ASSETS (its assets),
// TD_WALK (the folder of the recorded walk: story.script, expected.json), TD_PLAYWRIGHT (the
// playwright-core module folder) and optionally TD_WEB_REPORT (a JSON file for the measurements).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const out = env("TD_WEB_OUT"), native = env("TD_NATIVE"), assets = env("TD_ASSETS"), walk = env("TD_WALK");
const { chromium } = await import(path.join(env("TD_PLAYWRIGHT"), "index.mjs"));
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const report = {};

let server, base, browser;
before(async () => {
  server = spawn("/usr/bin/python3", [path.join(repo, "tools/web/serve.py"), out, "0", "-q"], { stdio: ["ignore", "pipe", "inherit"] });
  base = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => { const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d)); if (m) resolve(m[1]); });
    server.on("exit", (c) => reject(new Error("the server stopped: " + c)));
  });
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses root
  browser = await chromium.launch({ executablePath: process.env.TD_CHROMIUM || "/usr/bin/chromium", args, headless: true });
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (process.env.TD_WEB_REPORT) fs.writeFileSync(process.env.TD_WEB_REPORT, JSON.stringify(report, null, 1) + "\n");
});

async function openGame(context, query) {
  const page = await context.newPage({ viewport: { width: 1024, height: 768 } });
  page.on("pageerror", (e) => console.log("page error:", e.message));
  const start = Date.now();
  await page.goto(base + "?automation=1&" + query);
  await page.evaluate(() => window.tiaraDash.ready);
  return { page, readyMs: Date.now() - start };
}
const run = (page, script) => page.evaluate((s) => window.tiaraDash.run(s), script);
const lastDump = (text) => JSON.parse(text.trim().split("\n").pop());

// The native program's frame at the end of `script`, as PNG bytes.
function nativeShot(script, lang) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "td-native-"));
  const shot = path.join(dir, "shot.png");
  fs.mkdirSync(path.join(dir, "data"));
  execFileSync(native, ["--headless", "--script", "-", "--data-dir", path.join(dir, "data"), "--resources", assets, "--lang", lang],
    { input: script + `shot ${shot}\n`, stdio: ["pipe", "ignore", "ignore"] });
  const bytes = fs.readFileSync(shot);
  fs.rmSync(dir, { recursive: true, force: true });
  return bytes;
}

// The largest difference of any channel between the canvas (or the page's own shot `webPng`)
// and the PNG, how many pixels differ at all, how many by more than one level, and where.
function compareCanvas(page, png, webPng = null) {
  return page.evaluate(async ([b64, web64]) => {
    const decode = async (data) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }), { colorSpaceConversion: "none", premultiplyAlpha: "none" });
      const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      ctx.drawImage(bitmap, 0, 0);
      const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
      // The canvas shows the frame's premultiplied colours, as the window does; a shot holds
      // them divided by alpha.
      for (let i = 0; i < d.length; i += 4) for (let c = 0; c < 3; ++c) d[i + c] = Math.round(d[i + c] * d[i + 3] / 255);
      return { d, w: bitmap.width, h: bitmap.height };
    };
    const canvas = document.getElementById("game");
    const ref = await decode(b64);
    const mine = web64 ? await decode(web64)
      : { d: canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data, w: canvas.width, h: canvas.height };
    if (mine.w !== ref.w || mine.h !== ref.h) return { size: [mine.w, mine.h], max: 255, differing: -1, over: -1, box: [] };
    const a = mine.d, b = ref.d;
    let max = 0, differing = 0, over = 0;
    const box = [canvas.width, canvas.height, -1, -1];  // where pixels differ by more than one
    for (let i = 0; i < a.length; i += 4) {
      let d = 0;
      for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(a[i + c] - b[i + c]));
      if (d) ++differing;
      if (d > 1) {
        ++over;
        const x = (i / 4) % canvas.width, y = Math.floor(i / 4 / canvas.width);
        box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y); box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
      }
      max = Math.max(max, d);
    }
    return { max, differing, over, box };
  }, [png.toString("base64"), webPng ? Buffer.from(webPng).toString("base64") : null]);
}

test("the title's frame is the native shot's, within one level a channel", async () => {
  const context = await browser.newContext();
  const { page, readyMs } = await openGame(context, "lang=en");
  const script = "wait 1\n";
  await run(page, script);
  const diff = await compareCanvas(page, nativeShot(script, "en"));
  report.title = { ...diff, readyMs, firstFrameMs: await page.evaluate(() => window.tiaraDash.firstFrameMs) };
  assert.ok(diff.max <= 1, `the title differs by ${diff.max} in ${diff.differing} pixels`);
  await context.close();
});

test("the recorded story walk reaches the replay by touches, and a reload keeps the progress", async () => {
  const context = await browser.newContext();
  const fresh = await openGame(context, "lang=en");
  const freshDefaults = lastDump(await run(fresh.page, "dump -\n")).defaults;
  await fresh.page.close();
  // A new page of the same site: the store it finds is the one the walk leaves.
  const { page } = await openGame(context, "lang=en");
  const script = fs.readFileSync(path.join(walk, "story.script"), "utf8");
  const expected = JSON.parse(fs.readFileSync(path.join(walk, "expected.json"), "utf8"));
  const started = Date.now();
  const end = lastDump(await run(page, script));
  const wallMs = Date.now() - started;
  assert.equal(end.scene, expected.scene);
  assert.equal(end.frame, expected.frame);
  for (const [k, v] of Object.entries(expected.defaults)) assert.equal(end.defaults[k], v, k);
  for (const [k, v] of Object.entries(expected.globals)) assert.equal(end.globals[k], v, k);

  const times = await page.evaluate(() => window.tiaraDash.frameTimes.slice());
  let busiest = 0;
  for (let i = 0; i + 60 <= times.length; i += 60) busiest = Math.max(busiest, times.slice(i, i + 60).reduce((a, b) => a + b, 0) / 60);
  report.walk = { frames: times.length, wallMs, maxFrameMs: Math.max(...times), busiestSecondMeanMs: busiest,
    over16ms: times.filter((t) => t > 1000 / 60).length, over33ms: times.filter((t) => t > 33).length,
    // The five longest frames, [frame, ms]: timing is reported, not checked (a shared machine's
    // load moves it by more than the budget's margin).
    longest: times.map((t, i) => [i, Math.round(t * 10) / 10]).sort((a, b) => b[1] - a[1]).slice(0, 5) };

  // The walk changed the store; every key it left is there again after a reload.
  const changed = Object.keys(end.defaults).filter((k) => JSON.stringify(end.defaults[k]) !== JSON.stringify(freshDefaults[k]));
  assert.ok(changed.length > 0, "the walk left the store as a fresh one");
  // The page is hidden before it goes, as a reload hides it: the store is written then.
  await run(page, "background\nforeground\n");
  await page.reload();
  await page.evaluate(() => window.tiaraDash.ready);
  const again = lastDump(await run(page, "dump -\n")).defaults;
  for (const k of Object.keys(end.defaults)) assert.deepEqual(again[k], end.defaults[k], `${k} after the reload`);
  report.reload = { keysKept: Object.keys(end.defaults).length, changedByWalk: changed };
  await context.close();
});

test("Arabic text is laid out right to left as natively", async () => {
  const context = await browser.newContext();
  const { page } = await openGame(context, "lang=ar");
  // The walk up to the first room, whose phone shows its first messages.
  const story = fs.readFileSync(path.join(walk, "story.script"), "utf8");
  const script = story.slice(0, story.indexOf("# step room1")) + "wait 4\n";
  const dump = lastDump(await run(page, script + "dump -\nshot /tmp/arabic.png\n"));
  const arabic = dump.nodes.filter((n) => n.shown && /[\u0600-\u06FF]/.test(n.text || ""));
  assert.ok(arabic.length > 0, "no Arabic label is shown");
  const webShot = await page.evaluate(() => Array.from(window.tiaraDash.readFile("/tmp/arabic.png")));
  const diff = await compareCanvas(page, nativeShot(script, "ar"), webShot);
  report.arabic = { labels: arabic.length, ...diff };
  assert.ok(diff.max <= 1, `the Arabic frame differs by ${diff.max} in ${diff.differing} pixels (box ${diff.box})`);
  await context.close();
});

test("a language chosen in the game has its fonts fetched then, and the game goes on in them", async () => {
  const context = await browser.newContext();
  // Fonts as a player's page fetches them: those of the start-up language only.
  const { page } = await openGame(context, "lang=en&fonts=chosen");
  const manifest = await (await page.request.get(base + "fonts/fonts.json")).json();
  const arabicFonts = manifest.byLanguage.ar;
  const fetched = () => page.evaluate(() => window.tiaraDash.fontsFetched());
  assert.deepEqual((await fetched()).filter((f) => arabicFonts.includes(f)), [], "Arabic fonts fetched before Arabic was chosen");

  // The list shows every language's name in its own script (faces packed cut to the names).
  const open = "wait 2.6\ntap 57 540\nframes 2\n";
  const list = lastDump(await run(page, open + "dump -\nshot /tmp/list.png\n"));
  const listShot = await page.evaluate(() => Array.from(window.tiaraDash.readFile("/tmp/list.png")));
  const listDiff = await compareCanvas(page, nativeShot(open, "en"), listShot);
  report.chooser = { list: listDiff };
  assert.ok(listDiff.max <= 1, `the language list differs from native by ${listDiff.max} in ${listDiff.differing} pixels`);
  assert.deepEqual((await fetched()).filter((f) => arabicFonts.includes(f)), [], "Arabic fonts fetched when the list opened");

  // Arabic's row chosen: its fonts are fetched, the title opens once they are in, and its play
  // button leads to the first room, whose phone shows Arabic messages.
  const row = list.nodes.find((n) => n.name === "row" && n.tag === 10002);
  assert.ok(row, "no row for Arabic in the list");
  const choose = `tap ${row.box[0] + row.box[2] / 2} ${row.box[1] + row.box[3] / 2}\nwait 2.6\ntap 708 354\nwait 4\n`;
  const end = lastDump(await run(page, choose + "dump -\nshot /tmp/chosen.png\n"));
  assert.equal(end.defaults.MyMultiLanguageID, 2);
  assert.deepEqual((await fetched()).filter((f) => arabicFonts.includes(f)).sort(), [...arabicFonts].sort());
  const arabic = end.nodes.filter((n) => n.shown && /[\u0600-\u06FF]/.test(n.text || ""));
  assert.ok(arabic.length > 0, `the ${end.scene} shows no Arabic label`);
  const shot = await page.evaluate(() => Array.from(window.tiaraDash.readFile("/tmp/chosen.png")));
  const diff = await compareCanvas(page, nativeShot(open + choose, "en"), shot);
  report.chooser.chosen = { labels: arabic.length, ...diff };
  assert.ok(diff.max <= 1, `the Arabic room differs from native by ${diff.max} in ${diff.differing} pixels`);
  await context.close();
});

test("a page served without cross-origin isolation says so instead of starting", async () => {
  const context = await browser.newContext();
  // The same files without the two headers that give the page shared memory.
  await context.route("**/*", async (route) => {
    const response = await route.fetch();
    const headers = { ...response.headers() };
    delete headers["cross-origin-opener-policy"];
    delete headers["cross-origin-embedder-policy"];
    await route.fulfill({ response, headers });
  });
  const page = await context.newPage();
  const programs = [];
  page.on("request", (r) => { if (/tiaradash\.(js|wasm|data)$/.test(r.url())) programs.push(r.url()); });
  await page.goto(base + "?automation=1");
  const why = await page.evaluate(() => window.tiaraDash.ready.then(() => "started", (e) => e.message));
  assert.match(why, /cross-origin isolation/);
  assert.match(await page.locator("#loading .text").textContent(), /cross-origin isolation/);
  assert.deepEqual(programs, [], "the program was loaded all the same");
  await context.close();
});

// A player's page on a dense screen: the frame is drawn larger than the design, towards the
// screen's pixels (letterboxed), and a finger on the play button, in CSS pixels, still lands on it.
test("a player's page draws at the screen's density and takes taps at the design's points", async () => {
  const context = await browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true });
  const page = await context.newPage();
  const screens = [];
  page.on("console", (m) => { const s = /sendScreen\("tiaradash_(\w+)"\)/.exec(m.text()); if (s) screens.push(s[1]); });
  await page.goto(base + "?lang=en");
  await page.evaluate(() => window.tiaraDash.ready);
  await page.waitForFunction(() => window.tiaraDash.firstFrameMs !== null);
  const shown = await page.evaluate(() => {
    const c = document.getElementById("game"), r = c.getBoundingClientRect();
    return { scale: window.tiaraDash.renderScale, w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left, top: r.top };
  });
  // 1180 x 820 letterboxes 4:3 to 1093 x 820 CSS pixels, 2186 device pixels across: the page
  // starts at 1.5 at most and goes to 2 at most.
  assert.equal(shown.cssW, 1093);
  assert.equal(shown.cssH, 820);
  assert.ok(shown.scale > 1 && shown.scale <= 2, `render scale ${shown.scale}`);
  assert.equal(shown.w, Math.round(1024 * shown.scale));
  assert.equal(shown.h, Math.round(768 * shown.scale));
  report.density = shown;
  // The title's play button (708, 354 in design points, y up) once the title has come in.
  await page.waitForTimeout(3500);
  await page.touchscreen.tap(shown.left + 708 * shown.cssW / 1024, shown.top + (768 - 354) * shown.cssH / 768);
  for (let i = 0; i < 100 && !screens.includes("HiddenView1"); ++i) await page.waitForTimeout(100);
  assert.ok(screens.includes("HiddenView1"), `the tap on play opened ${screens.join(", ") || "nothing"}`);
  await context.close();
});
