// Screenshots of the browser build as a player's browser shows it: the title, the spa, the
// dress-up and the riverside, at a phone's window size and density (844 x 390, 3 device pixels
// a CSS pixel) and a tablet's (1180 x 820, 2), reached by playing the recorded story walk
// through the automation interface. TD_SHOTS_QUERY adds to the page's URL ("scale=device": drawn
// as a player's page draws, its scale lowered while frames are slow); TD_SHOTS_SCALE=device draws
// each size at the scale a player's page aims at there (the screen's density, at most 2).
// Each scene's frame times (ms, running and presenting) go to OUTDIR/frame-times.json.
//   node tools/web/shots.mjs PAGE_URL WALK_SCRIPT OUTDIR [PLAYWRIGHT_DIR]
import fs from "node:fs";
import path from "node:path";

const [url, walkScript, outDir, pw = "build-web/npm/node_modules/playwright-core"] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: shots.mjs PAGE_URL WALK_SCRIPT OUTDIR [PLAYWRIGHT_DIR]");
  process.exit(2);
}
const { chromium } = await import(path.resolve(pw, "index.mjs"));
const story = fs.readFileSync(walkScript, "utf8");
// Each scene a little after its step starts (the walk's "# step NAME" lines).
const stops = [["title", "title", 1.5], ["spa", "spa", 2], ["dressup", "dressup", 2], ["riverside", "riverside", 3]];
const sizes = [["phone", 844, 390, 3], ["tablet", 1180, 820, 2]];
const query = process.env.TD_SHOTS_QUERY ? "&" + process.env.TD_SHOTS_QUERY : "";
const times = {};
fs.mkdirSync(outDir, { recursive: true });
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args, headless: true });
for (const [size, width, height, density] of sizes) {
  const page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: density, hasTouch: true });
  const fit = Math.min(width / 1024, height / 768);
  const startScale = Math.min(2, Math.max(1, Math.round(Math.floor(1024 * fit) * density) / 1024));
  const scaleQuery = process.env.TD_SHOTS_SCALE === "device" ? "&scale=" + startScale : "";
  await page.goto(url + "?automation=1&lang=en" + query + scaleQuery);
  await page.evaluate(() => window.tiaraDash.ready);
  const scale = await page.evaluate(() => window.tiaraDash.renderScale);
  // The walk is played on as recorded: a shot is taken inside the first wait of the step.
  const lines = story.split("\n");
  let at = 0;
  for (const [name, step, wait] of stops) {
    let mark = lines.indexOf("# step " + step, at);
    const chunk = lines.slice(at, mark + 1);
    at = mark + 1;
    const m = /^frames (\d+)$/.exec(lines[at] || "");
    if (m) {
      const first = Math.min(Number(m[1]), Math.round(wait * 60));
      chunk.push(`frames ${first}`);
      lines[at] = `frames ${Number(m[1]) - first}`;
    }
    const t = await page.evaluate(async (s) => {
      const from = window.tiaraDash.frameTimes.length;
      await window.tiaraDash.run(s);
      return window.tiaraDash.frameTimes.slice(from);
    }, chunk.join("\n") + "\n");
    const sorted = [...t].sort((a, b) => a - b);
    const mean = t.reduce((a, b) => a + b, 0) / Math.max(1, t.length);
    times[`${size} ${name}`] = { scale, frames: t.length, meanMs: +mean.toFixed(2),
      p95Ms: +(sorted[Math.floor(sorted.length * 0.95)] || 0).toFixed(2), maxMs: +(sorted[sorted.length - 1] || 0).toFixed(2) };
    const file = path.join(outDir, `${size}-${width}x${height}-${name}.png`);
    await page.screenshot({ path: file });
    console.log(file, JSON.stringify(times[`${size} ${name}`]));
  }
  await page.close();
}
await browser.close();
fs.writeFileSync(path.join(outDir, "frame-times.json"), JSON.stringify(times, null, 1) + "\n");
