// The page as a phone opens it, in headless chromium driven over its
// DevTools pipe: touch, a 390 x 844 portrait screen at 3 device pixels a
// CSS pixel, then the same phone turned to 844 x 390.
//   node phone_page.mjs PAGE_URL SCREENSHOT_DIR PROFILE_DIR DATES VENUE
// One page load serves every check: a first download that fails and is
// tried again (the progress moves on the second, throttled one), the
// preview tags and card, a tap on play, the sound, the rows, the turn hint
// and the drawing buffer in both orientations, and the note when the sound
// is taken away. Exits 1 on the first fault.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";

const [pageUrl, shotDir, profileDir, dates, venue] = process.argv.slice(2);

class Failure extends Error {}
function fail(reason) {
  throw new Failure(reason);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by
// a NUL byte, commands on the browser's fd 3, answers and events on its fd 4.
class Browser {
  constructor() {
    this.child = spawn("chromium", [
      "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--hide-scrollbars", `--user-data-dir=${profileDir}`, "--no-first-run", "--disable-extensions",
      "--disable-background-networking", "--disable-component-update",
      "--disable-features=OptimizationGuideModelDownloading,OnDeviceModelService",
      "--remote-debugging-pipe", "about:blank",
    ], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = "";
    this.child.stdio[4].on("data", (data) => {
      buffer += data.toString("utf8");
      for (let end = buffer.indexOf("\0"); end >= 0; end = buffer.indexOf("\0")) {
        this.receive(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    this.child.on("exit", (code) => {
      if (!this.closing) console.error(`chromium stopped (${code})`);
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of this.listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // Waits for chromium to end, so its profile can be removed.
  close() {
    this.closing = true;
    const ended = new Promise((resolve) => this.child.once("exit", resolve));
    this.child.kill();
    return ended;
  }
}

const browser = new Browser();
try {
  await checkPhone();
} catch (error) {
  console.error(error instanceof Failure ? "FAIL: " + error.message : error);
  process.exitCode = 1;
}
await browser.close();

async function checkPhone() {
  const { targetInfos } = await browser.send("Target.getTargets");
  const target = targetInfos.find((t) => t.type === "page");
  if (!target) fail("chromium opened no page");
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId: target.targetId, flatten: true });
  const page = (method, params) => browser.send(method, params, sessionId);

  async function evaluate(expression) {
    const { result, exceptionDetails } = await page("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) fail(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async function waitFor(what, expression, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await evaluate(expression);
      if (value) return value;
      if (Date.now() > until) fail(`${what}: not within ${seconds} s (state ${await evaluate("document.body?.dataset.state")})`);
      await sleep(200);
    }
  }

  async function tap(selector) {
    const box = await evaluate(`(() => {
      const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    })()`);
    await page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [box] });
    await page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async function turn(width, height, type, angle) {
    await page("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: 3, mobile: true, screenOrientation: { type, angle } });
  }

  async function screenshot(name) {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    writeFileSync(`${shotDir}/${name}.png`, Buffer.from(data, "base64"));
  }

  // The drawing buffer against the canvas's CSS size, and whether the turn
  // hint shows, clear of the picture.
  const layout = `(() => {
    const canvas = document.getElementById("canvas"), hint = document.getElementById("turn-hint");
    const c = canvas.getBoundingClientRect(), h = hint.getBoundingClientRect();
    return { css: [c.width, c.height], buffer: [canvas.width, canvas.height],
             hint: getComputedStyle(hint).display !== "none",
             hintClear: h.top >= c.bottom && h.bottom <= innerHeight };
  })()`;
  function checkBuffer(where, { css, buffer }) {
    const [ratioX, ratioY] = [buffer[0] / css[0], buffer[1] / css[1]];
    // At 3 device pixels a CSS pixel the buffer follows the density up to 2.
    if (ratioX > 2.01 || ratioY > 2.01 || ratioX < 1.95 || ratioY < 1.95)
      fail(`${where}: a ${buffer.join(" x ")} buffer for a ${css.join(" x ")} canvas`);
    return `${buffer.join("x")} for ${css.map(Math.round).join("x")}`;
  }

  // What rows the show has reached, and the page's audio context.
  const showing = `({ row: lastRow, frames,
    audio: audioContext() ? audioContext().state : "none", sound: document.body.dataset.sound })`;

  await page("Page.enable");
  await page("Runtime.enable");
  await page("Network.enable");
  await turn(390, 844, "portraitPrimary", 0);
  await page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  // Every text the play button shows, from the page's first moment.
  await page("Page.addScriptToEvaluateOnNewDocument", { source: `
    window.buttonTexts = [];
    document.addEventListener("DOMContentLoaded", () => {
      const button = document.getElementById("play");
      const note = () => { if (buttonTexts.at(-1) !== button.textContent) buttonTexts.push(button.textContent); };
      new MutationObserver(note).observe(button, { childList: true, characterData: true, subtree: true });
      note();
    });` });

  // The first download of the wasm fails; the second goes through at about
  // 3 MB/s, as on mobile data.
  let wasmRequests = 0;
  browser.listeners.push(({ method, params, sessionId: from }) => {
    if (method !== "Fetch.requestPaused" || from !== sessionId) return;
    if (++wasmRequests === 1) {
      page("Fetch.fulfillRequest", { requestId: params.requestId, responseCode: 404, body: "" });
    } else {
      page("Fetch.continueRequest", { requestId: params.requestId });
    }
  });
  await page("Fetch.enable", { patterns: [{ urlPattern: "*index.wasm*", requestStage: "Request" }] });
  await page("Network.emulateNetworkConditions",
    { offline: false, latency: 40, downloadThroughput: 3e6, uploadThroughput: 1e6 });
  await page("Page.navigate", { url: pageUrl + "?from=600" });

  await waitFor("the failed download offered again", `document.body?.dataset.state === "retry"`, 60);
  const offer = await evaluate(`[document.getElementById("message").textContent, document.getElementById("play").textContent]`);
  if (!/index\.wasm: 404/.test(offer[0]) || offer[1] !== "try again")
    fail(`the failed download said "${offer[0]}" with "${offer[1]}" on the button`);
  console.log(`ok: "${offer[0]}", "${offer[1]}"`);

  await tap("#play");
  await waitFor("the page ready after the second try", `document.body.dataset.state === "ready"`, 120);
  await page("Network.emulateNetworkConditions",
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const texts = await evaluate("buttonTexts");
  const progress = texts.map((text) => text.match(/^loading ([\d.]+) of ([\d.]+) MB$/)).filter(Boolean);
  const loaded = progress.map((m) => Number(m[1]));
  const totals = new Set(progress.map((m) => m[2]));
  if (progress.length < 3 || totals.size !== 1 || loaded.some((x, i) => i > 0 && x < loaded[i - 1]) ||
      loaded.at(-1) !== Number([...totals][0]))
    fail(`the progress did not move to the whole download: ${JSON.stringify(texts)}`);
  console.log(`ok: progress in ${progress.length} steps, "${progress[0][0]}" to "${progress.at(-1)[0]}"`);

  // The preview: the tags, and a card of the size they promise.
  const preview = await evaluate(`(async () => {
    const tag = (key) => document.querySelector('meta[property="' + key + '"], meta[name="' + key + '"]')?.content;
    const card = await fetch(tag("og:image"));
    const bytes = new DataView(await card.arrayBuffer());
    const png = bytes.getUint32(0) === 0x89504e47 && bytes.getUint32(12) === 0x49484452;
    const icon = await fetch(document.querySelector('link[rel="icon"]').href);
    return { title: tag("og:title"), description: tag("og:description"), twitter: tag("twitter:card"),
             twitterImage: tag("twitter:image"), image: tag("og:image"), status: card.status, png,
             width: bytes.getUint32(16), height: bytes.getUint32(20),
             icon: icon.ok && new DataView(await icon.arrayBuffer()).getUint32(0) === 0x00000100 };
  })()`);
  if (preview.title !== "Orvalle 34 Invitro") fail(`og:title is "${preview.title}"`);
  if (!preview.description?.includes(dates) || !preview.description.includes(venue))
    fail(`og:description "${preview.description}" lacks "${dates}" or "${venue}"`);
  if (preview.twitter !== "summary_large_image" || preview.twitterImage !== preview.image)
    fail(`twitter:card "${preview.twitter}" with image "${preview.twitterImage}"`);
  if (preview.status !== 200 || !preview.png || preview.width !== 1200 || preview.height !== 630)
    fail(`the card ${preview.image}: HTTP ${preview.status}, ${preview.png ? "" : "not a PNG, "}${preview.width} x ${preview.height}`);
  if (!preview.icon) fail("no icon file at the page's icon link");
  console.log(`ok: preview "${preview.title}", "${preview.description}", card ${preview.image} 1200 x 630, icon`);

  // Upright: the hint shows below the picture, and a tap starts the show.
  if (!(await evaluate(layout)).hint) fail("no turn hint on the upright cover");
  await tap("#play");
  await waitFor("the show playing after the tap", `document.body.dataset.state === "playing"`, 10);
  const first = await waitFor("a first frame", `frames > 0 && ${showing}`, 60);
  const later = await waitFor("the rows advancing", `lastRow > ${first.row} + 4 && ${showing}`, 60);
  if (later.audio !== "running") fail(`the audio context is ${later.audio} after the tap`);
  await sleep(1600);  // the page judges the sound 1.5 s after the tap
  const sound = await evaluate(showing);
  if (sound.sound !== "on") fail(`the page says the sound is ${sound.sound} (context ${sound.audio})`);
  console.log(`ok: the tap started the show: row ${first.row.toFixed(1)} to ${sound.row.toFixed(1)}, audio ${sound.audio}, sound ${sound.sound}`);

  const upright = await evaluate(layout);
  if (!upright.hint || !upright.hintClear) fail(`the turn hint ${upright.hint ? "covers the picture" : "is missing"} in portrait`);
  console.log(`ok: portrait: hint below the picture; buffer ${checkBuffer("portrait", upright)}`);
  await screenshot("portrait");

  // Turned: no hint, the picture as high as the screen, the buffer resized.
  await turn(844, 390, "landscapePrimary", 90);
  await waitFor("the canvas resized", `document.getElementById("canvas").getBoundingClientRect().height === 390`, 10);
  const before = (await evaluate(showing)).frames;
  await waitFor("frames after the turn", `frames > ${before} + 10`, 60);
  const turned = await evaluate(layout);
  if (turned.hint) fail("the turn hint shows in landscape");
  console.log(`ok: landscape: no hint; buffer ${checkBuffer("landscape", turned)}`);
  await screenshot("landscape");

  // The browser takes the sound away: the page says so and the show goes on.
  await evaluate("audioContext().suspend()");
  await waitFor("the note on the lost sound", `getComputedStyle(document.getElementById("sound-note")).display !== "none"`, 10);
  const silent = await evaluate(showing);
  await waitFor("the rows advancing without sound", `lastRow > ${silent.row} + 4`, 60);
  console.log(`ok: "${await evaluate(`document.getElementById("sound-note").textContent`)}" shown, the rows go on`);

  console.log(`ok: screenshots in ${shotDir}`);
}
