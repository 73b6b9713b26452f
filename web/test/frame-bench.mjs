#!/usr/bin/env node
// The web build's frame time over a run in headless Chromium (SwiftShader, 800x400 at 1x): the
// game's work per frame (the main loop callback) and the interval between frames, while the car
// drives with the gas held for BENCH_SECONDS (default 10). A report, not a test.
//
//   node web/test/frame-bench.mjs BUILD_DIR
import { resolve } from "node:path";
import { consoleRun, evaluate, launch, pointOf, serve, touch, until } from "./browser.mjs";

const build = resolve(process.argv[2] || "build-web");
const seconds = Number(process.env.BENCH_SECONDS || 10);
const limit = setTimeout(() => { console.error("web bench: not done within 300 s"); process.exit(1); }, 300000);
const server = await serve(build);
const browser = await launch({ width: 800, height: 400, scale: 1 });
const { client } = browser;
const stats = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return `mean ${(v.reduce((a, b) => a + b, 0) / v.length).toFixed(2)} ms, p50 ${at(0.5).toFixed(2)}, p95 ${at(0.95).toFixed(2)}, max ${v[v.length - 1].toFixed(2)} (${v.length} frames)`;
};
try {
  const loaded = client.Page.loadEventFired();
  await client.Page.navigate({ url: server.url + "index.html?nofullscreen&nosw" });
  await loaded;
  await until(client, "window.dentwork && dentwork.started", 60, "the game start");
  await consoleRun(client, ["wait-text Views/VehicleSelectionView/MainButton/Label PLAY 60", "wait 4",
    "click Views/VehicleSelectionView/MainButton", "wait 1.5", "click Views/ModeSelectionView/TrailsBtn", "wait 2",
    "click Views/LevelSelectionView/StartButton", "wait 2.5", "expect-active Views/GamePlayView true"].join("\n"));
  await touch(client, "touchStart", [{ ...(await pointOf(client, "Views/GamePlayView/ControlsPanel/Gas")), id: 1 }]);
  await evaluate(client, `new Promise((done) => {
    const intervals = []; let last = 0;
    dentwork.frameMs = []; dentwork.recording = true;
    const tick = (t) => { if (last) intervals.push(t - last); last = t;
      if (intervals.reduce((a, b) => a + b, 0) < ${seconds * 1000}) requestAnimationFrame(tick);
      else { dentwork.recording = false; dentwork.intervals = intervals; done(); } };
    requestAnimationFrame(tick); })`);
  await touch(client, "touchEnd", []);
  const work = await evaluate(client, "dentwork.frameMs");
  const intervals = await evaluate(client, "dentwork.intervals");
  console.log(`web bench: game work per frame: ${stats(work)}`);
  console.log(`web bench: frame interval:      ${stats(intervals)}`);
} finally {
  await browser.close();
  await server.close();
  clearTimeout(limit);
}
