#!/usr/bin/env node
// The web build's smoke test in headless Chromium with touch emulation: the page boots into the
// game (the desktop boot script runs from the first frame), a setting switched with real taps is
// saved to IndexedDB, PLAY -> TRAILS -> START are tapped, two fingers (gas + steer) drive the car,
// hiding the page pauses the run, and after a reload (and once more with the server gone, from
// the service worker's offline copy) the saved setting is still there.
//
//   node web/test/smoke.mjs BUILD_DIR E2E_DIR
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { consoleRun, evaluate, launch, pointOf, serve, tap, touch, until } from "./browser.mjs";

const [build, e2e] = [resolve(process.argv[2] || "build-web"), resolve(process.argv[3] || "tests/e2e")];
const SAVE = "/saves/Saves/Dentwork_GameData.dat";
const started = Date.now();
const limit = setTimeout(() => { console.error("web smoke: not done within 300 s"); process.exit(1); }, 300000);

// A desktop e2e script as the page runs it: "quit" would end the page's console for good.
const script = (name) => readFileSync(join(e2e, name), "utf8").split("\n").filter((l) => l.trim() !== "quit").join("\n");
const log = (text) => console.log(`web smoke: ${text} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server = await serve(build);
const browser = await launch({ width: 800, height: 400, scale: 1 });
const { client } = browser;
let failed = false;
try {
  const savedText = () => evaluate(client, `(() => { try { return new TextDecoder().decode(FS.readFile("${SAVE}")); } catch { return null; } })()`);
  const bootPage = async () => {
    await until(client, "typeof window.dentwork === 'object'", 60, "the page script");
    const out = await consoleRun(client, script("boot.dws"));
    await until(client, "dentwork.started", 60, "the game start");
    await consoleRun(client, "wait-text Views/VehicleSelectionView/MainButton/Label PLAY 60\nwait 4");
    return out;
  };

  const open = async (go) => {
    const loaded = client.Page.loadEventFired();
    await go();
    await loaded;
    return bootPage();
  };
  await open(() => client.Page.navigate({ url: server.url + "index.html?nofullscreen" }));
  log("booted into the showroom (boot.dws passed)");

  // A setting switched with taps is written to IndexedDB.
  const before = await savedText();
  if (!before || !before.includes('"isViberation":true'))
    throw new Error(`the first start's save is missing or unexpected: ${before}`);
  await tap(client, "Views/TopBar/SettingsButton");
  await consoleRun(client, "wait 1.5\nexpect-active Views/SettingPanelView true");
  await tap(client, "Views/SettingPanelView/Panel/PanelBodyContainer/ViberationToggle");
  await consoleRun(client, "wait 0.5");
  const syncs = await evaluate(client, "dentwork.syncs");
  await tap(client, "Views/SettingPanelView/Panel/ApplyButton");
  await until(client, `dentwork.syncs > ${syncs} && !dentwork.syncing`, 20, "the save reaching IndexedDB");
  if (!(await savedText()).includes('"isViberation":false'))
    throw new Error("the switched setting was not saved");
  log("setting saved");

  // The controls editor offers tilt once the browser reports the device's orientation.
  const editor = "Views/SettingPanelView/TouchLayoutEditor";
  await tap(client, "Views/TopBar/SettingsButton");
  await consoleRun(client, `wait 1.5\nclick Views/SettingPanelView/Panel/ControlsButton\nwait 1\nexpect-active ${editor}/Toolbar/TiltGroup false`);
  await client.DeviceOrientation.setDeviceOrientationOverride({ alpha: 0, beta: 20, gamma: 5 });
  await consoleRun(client, `wait 1\nclick ${editor}/Toolbar/DoneButton\nwait 1\nclick Views/SettingPanelView/Panel/ControlsButton\nwait 1`);
  await consoleRun(client, `expect-active ${editor}/Toolbar/TiltGroup true\nclick ${editor}/Toolbar/DoneButton\nwait 1`);
  await tap(client, "Views/SettingPanelView/Panel/ApplyButton");
  await consoleRun(client, "wait 1.5\nexpect-active Views/SettingPanelView false");
  log("tilt offered once the device orientation arrived");

  // PLAY -> TRAILS -> START with taps.
  await tap(client, "Views/VehicleSelectionView/MainButton");
  await consoleRun(client, "wait 1.5\nexpect-active Views/ModeSelectionView true");
  await tap(client, "Views/ModeSelectionView/TrailsBtn");
  await consoleRun(client, "wait 2\nexpect-active Views/LevelSelectionView true\nexpect-text Views/LevelSelectionView/ModeName TRAILS");
  await tap(client, "Views/LevelSelectionView/StartButton");
  await consoleRun(client, "wait 2.5\nexpect-active Views/GamePlayView true\nexpect-active LevelPatchHodler/Level01(Clone) true");
  log("in a run on level 1");

  // Two fingers: gas, then steer right as well.
  const gas = await pointOf(client, "Views/GamePlayView/ControlsPanel/Gas");
  const right = await pointOf(client, "Views/GamePlayView/ControlsPanel/Right");
  await touch(client, "touchStart", [{ ...gas, id: 1 }]);
  await touch(client, "touchStart", [{ ...gas, id: 1 }, { ...right, id: 2 }]);
  let speed = 0;
  for (const end = Date.now() + 20000; Date.now() < end && !(speed >= 10);)
    speed = Number((await consoleRun(client, "wait 0.25\ntext Views/GamePlayView/SpeedHud/SpeedText")).trim());
  if (process.env.DW_SMOKE_DEBUG) {
    console.log(await consoleRun(client, "dump Views/GamePlayView/ControlsPanel/Gas"));
    const shot = await client.Page.captureScreenshot({ format: "png" });
    (await import("node:fs")).writeFileSync("/tmp/web-drive.png", Buffer.from(shot.data, "base64"));
  }
  await touch(client, "touchEnd", []);
  if (!(speed >= 10))
    throw new Error(`two fingers on gas and steer left the car at ${speed} km/h`);
  log(`two fingers drove the car at ${speed} km/h`);

  // Hiding the page pauses the run.
  await evaluate(client, "Object.defineProperty(document, 'hidden', { configurable: true, get: () => true }); document.dispatchEvent(new Event('visibilitychange')); true");
  await consoleRun(client, "wait 1\nexpect-active Views/PausePanelView true");
  log("hiding the page paused the run");

  // The save survives a reload, and the game reads it (its first-frame save keeps the setting).
  await open(() => client.Page.reload({ ignoreCache: false }));
  if (!(await savedText()).includes('"isViberation":false'))
    throw new Error("the saved setting did not survive a reload");
  log("the save survived a reload");

  // Offline: the service worker's copy starts the game without the server.
  await until(client, "navigator.serviceWorker && navigator.serviceWorker.controller !== null", 30, "the service worker taking the page");
  await server.close();
  server = null;
  await open(() => client.Page.reload({ ignoreCache: false }));
  if (!(await savedText()).includes('"isViberation":false'))
    throw new Error("the offline start lost the saved setting");
  log("started offline from the service worker");
} catch (error) {
  failed = true;
  console.error(`web smoke: FAILED: ${error.message}`);
  try {
    console.error((await evaluate(client, "dentwork.log.slice(-40).join('\\n')")) || "");
  } catch { /* the page is gone */ }
} finally {
  console.log(`web smoke: the browser used ${browser.cpuSeconds().toFixed(1)} CPU seconds`);
  await browser.close();
  if (server)
    await server.close();
  clearTimeout(limit);
}
console.log(failed ? "0 passed, 1 failed" : "1 passed, 0 failed");
process.exit(failed ? 1 : 0);
