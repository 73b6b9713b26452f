// The page around the game: loading bar, saved data on IndexedDB, a canvas at the device's pixel
// ratio (capped), fullscreen and audio on the first tap, safe-area insets, pausing when the page is
// hidden, the offline service worker, and `window.dentwork` for tests and benchmarks.
"use strict";

(function () {
  // Pixels per CSS pixel at most: a phone's 3x screen would triple the pixels to shade per frame.
  const MAX_PIXEL_RATIO = 2;
  // The data folder the game keeps its saves in (DENTWORK_DATA_DIR), on IndexedDB.
  const DATA_DIR = "/saves";
  // This build's stamp: `make web` sets it to the hash the service worker gets, and the game keeps
  // what it generates at start-up under it, so a new build does not read an older build's output.
  const BUILD = "dev";
  const params = new URLSearchParams(location.search);

  const ratio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
                Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
  if (ratio && ratio.configurable !== false) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get() { return Math.min(ratio.get ? ratio.get.call(window) : ratio.value, MAX_PIXEL_RATIO); },
    });
  }

  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const statusText = loading.querySelector(".status");
  const canvas = document.getElementById("canvas");

  const page = {
    started: false,   // main() has run
    syncs: 0,         // completed writes of the data folder to IndexedDB
    syncing: false,
    failedSyncs: 0,
    log: [],          // what the game printed, newest last (bounded)
    frameMs: [],      // work per frame in milliseconds, while recording
    recording: false,
  };
  window.dentwork = page;

  function remember(line) {
    page.log.push(line);
    if (page.log.length > 400)
      page.log.shift();
  }

  // Writes the data folder to IndexedDB; a save during a write queues one more.
  let again = false;
  function syncSaves() {
    if (!page.started)
      return;
    if (page.syncing) {
      again = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, (error) => {
      page.syncing = false;
      if (error) {
        page.failedSyncs++;
        console.warn("Dentwork: the saves were not written to IndexedDB", error);
      } else {
        page.syncs++;
      }
      if (again) {
        again = false;
        syncSaves();
      }
    });
  }

  function mountSaves() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    ENV.DENTWORK_DATA_DIR = DATA_DIR;
    ENV.DENTWORK_BUILD_STAMP = BUILD;
    // Every save ends by renaming its finished temporary file over the old one (a damaged file is
    // renamed aside): each such rename in the data folder is written through to IndexedDB.
    const rename = FS.rename, unlink = FS.unlink;
    const inData = (path) => String(path).startsWith(DATA_DIR + "/");
    FS.rename = (from, to) => { rename(from, to); if (inData(to)) syncSaves(); };
    FS.unlink = (path) => { unlink(path); if (inData(path)) syncSaves(); };
    addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error)
        console.warn("Dentwork: the saves could not be read from IndexedDB", error);
      removeRunDependency("saves");
    });
  }

  function measureInsets() {
    if (!page.started)
      return;
    const style = getComputedStyle(document.getElementById("insets"));
    const scale = canvas.width / Math.max(1, canvas.clientWidth);
    const px = (v) => Math.round(parseFloat(v || "0") * scale);
    Module.ccall("dw_set_safe_insets", null, ["number", "number", "number", "number"],
                 [px(style.paddingLeft), px(style.paddingRight), px(style.paddingTop), px(style.paddingBottom)]);
  }

  let firstTap = true;
  function onFirstTap() {
    if (!firstTap)
      return;
    firstTap = false;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended")
      audio.resume();
    if (!params.has("nofullscreen") && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
        .catch(() => {});
    }
    // Some browsers (iOS Safari) hand out the device orientation only after asking on a tap.
    if (typeof DeviceOrientationEvent !== "undefined" && DeviceOrientationEvent.requestPermission)
      DeviceOrientationEvent.requestPermission().catch(() => {});
  }
  window.addEventListener("touchend", onFirstTap, { passive: true });
  window.addEventListener("pointerup", onFirstTap, { passive: true });

  document.addEventListener("visibilitychange", () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.hidden) {
      if (page.started)
        Module.ccall("dw_page_hidden", null, [], []);
      if (audio)
        audio.suspend();
      syncSaves();
    } else if (audio && !firstTap) {
      audio.resume();
    }
  });
  // Tilt steering reads the phone's turn from the device orientation; desktops send none (or
  // null angles), so the option stays hidden there.
  window.addEventListener("deviceorientation", (e) => {
    if (page.started && e.beta !== null && e.gamma !== null)
      Module.ccall("dw_device_orientation", null, ["number", "number"], [e.beta, e.gamma]);
  });
  window.addEventListener("pagehide", syncSaves);
  window.addEventListener("resize", () => setTimeout(measureInsets, 50));

  // Runs automation console lines (docs/automation.md) frame by frame; resolves with whether all
  // passed and what the console printed.
  let pending = [];
  page.flushPending = function () {
    for (const line of pending)
      Module.ccall("dw_console_add", null, ["string"], [line]);
    pending = [];
  };
  page.run = function (script) {
    pending.push(...String(script).split("\n"));
    if (page.started)
      page.flushPending();
    return new Promise((resolve) => {
      let output = "";
      const poll = () => {
        if (page.started)
          output += Module.ccall("dw_console_output", "string", [], []);
        const state = page.started ? Module.ccall("dw_console_state", "number", [], []) : 0;
        if (state === 0)
          return requestAnimationFrame(poll);
        resolve({ ok: state === 1, output });
      };
      requestAnimationFrame(poll);
    });
  };

  // Where a finger presses the UI object at `path`, in CSS pixels of the page; null when the
  // object is missing or inactive.
  page.point = function (path) {
    const buffer = Module._malloc(16);
    try {
      if (!Module.ccall("dw_screen_point", "number", ["string", "number"], [path, buffer]))
        return null;
      const [x, y, w, h] = Array.from(Module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + 4));
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left + (x / w) * rect.width, y: rect.top + (1 - y / h) * rect.height };
    } finally {
      Module._free(buffer);
    }
  };

  let frameStart = 0;
  window.Module = {
    canvas,
    arguments: params.has("scene") ? ["--scene", params.get("scene")] : [],
    preRun: [mountSaves],
    print: (text) => { remember(text); console.log(text); },
    printErr: (text) => { remember(text); console.warn(text); },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m)
        fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + "%";
      if (text)
        statusText.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    onRuntimeInitialized: () => {
      fill.style.width = "100%";
      loading.style.display = "none";
      page.started = true;
      setTimeout(measureInsets, 0);
    },
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      if (page.recording)
        page.frameMs.push(performance.now() - frameStart);
    },
  };

  if ("serviceWorker" in navigator && !params.has("nosw"))
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("Dentwork: no offline copy", error));
})();
