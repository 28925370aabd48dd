// Screenshots of the browser build as a player's browser shows it: the title, the spa, the
// dress-up and the riverside, at a phone's and a tablet's window size, reached by playing the
// recorded story walk through the automation interface.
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
const sizes = [["phone", 844, 390], ["tablet", 1180, 820]];
fs.mkdirSync(outDir, { recursive: true });
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args, headless: true });
for (const [size, width, height] of sizes) {
  const page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
  await page.goto(url + "?automation=1&lang=en");
  await page.evaluate(() => window.tiaraDash.ready);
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
    await page.evaluate((s) => window.tiaraDash.run(s), chunk.join("\n") + "\n");
    const file = path.join(outDir, `${size}-${width}x${height}-${name}.png`);
    await page.screenshot({ path: file });
    console.log(file);
  }
  await page.close();
}
await browser.close();
