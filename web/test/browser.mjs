// Headless Chromium with touch emulation for the web build's tests and benchmark: serves the build
// folder on 127.0.0.1 only, starts Debian's chromium on SwiftShader, and drives it through the
// DevTools protocol (chrome-remote-interface). Everything is bounded in time and stops by itself.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import { createRequire } from "node:module";
import { homedir } from "node:os";

// chrome-remote-interface is installed by scripts/web-test.sh into the web cache, not the tree.
const modules = process.env.DENTWORK_WEB_NODE_MODULES || join(homedir(), ".cache/dentwork-web/npm/node_modules");
const CDP = createRequire(join(modules, "noop.js"))("chrome-remote-interface");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
                ".svg": "image/svg+xml", ".json": "application/json" };

// Serves `root` read-only on 127.0.0.1 at a free port; resolves with { url, close }.
export function serve(root, port = 0) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^[/\\]+/, "");
    const file = join(root, path === "" ? "index.html" : path);
    if (!file.startsWith(root + sep) || req.method !== "GET") {
      res.writeHead(404).end();
      return;
    }
    try {
      if (!statSync(file).isFile())
        throw new Error("not a file");
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-cache" });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

// Starts headless chromium; resolves with { client, close } once its DevTools socket is up.
export async function launch({ width = 800, height = 400, scale = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "dentwork-chromium-"));
  const chrome = spawn("chromium", ["--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", "--remote-debugging-address=127.0.0.1",
    "--remote-debugging-port=0", `--user-data-dir=${profile}`, "about:blank"],
    { stdio: ["ignore", "ignore", "pipe"] });
  const port = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start within 30 s")), 30000);
    chrome.stderr.on("data", (chunk) => {
      text += chunk;
      const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    chrome.on("exit", (code) => reject(new Error(`chromium exited (${code}): ${text.slice(-400)}`)));
  });
  const client = await CDP({ host: "127.0.0.1", port });
  await client.Page.enable();
  await client.Runtime.enable();
  await client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: scale, mobile: true,
    screenOrientation: { type: "landscapePrimary", angle: 90 } });
  await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  return {
    client,
    // CPU seconds (user + system) the browser's processes have used so far, read from /proc.
    cpuSeconds: () => {
      let ticks = 0;
      for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
        try {
          if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(profile))
            continue;
          const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
          ticks += Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]);
        } catch { /* gone meanwhile */ }
      }
      return ticks / 100;
    },
    close: async () => {
      // A clean exit lets chromium reap its own helper processes (and their CPU time count).
      const exited = new Promise((r) => (chrome.exitCode !== null ? r() : chrome.once("exit", r)));
      try { await client.Browser.close(); } catch { /* already gone */ }
      try { await client.close(); } catch { /* already gone */ }
      const timer = setTimeout(() => chrome.kill("SIGKILL"), 10000);
      await exited;
      clearTimeout(timer);
      // Chromium's helper processes may still be writing the profile for a moment.
      for (let i = 0; i < 20; i++) {
        try {
          rmSync(profile, { recursive: true, force: true });
          break;
        } catch {
          await new Promise((r) => setTimeout(r, 100));
        }
      }
    },
  };
}

// Evaluates `expression` in the page (awaiting a promise); throws what the page threw.
export async function evaluate(client, expression) {
  const { result, exceptionDetails } = await client.Runtime.evaluate({ expression, awaitPromise: true,
                                                                      returnByValue: true });
  if (exceptionDetails)
    throw new Error(`page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

// Polls `expression` until it is truthy, for at most `seconds`.
export async function until(client, expression, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await evaluate(client, expression);
    if (value)
      return value;
    if (Date.now() > end)
      throw new Error(`${what} did not happen within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Runs console lines in the page; throws with the console's output when one fails.
export async function consoleRun(client, script) {
  const r = await evaluate(client, `dentwork.run(${JSON.stringify(script)})`);
  if (!r.ok)
    throw new Error(`console script failed:\n${r.output}`);
  return r.output;
}

// The CSS point of the UI object at `path`.
export async function pointOf(client, path) {
  const p = await evaluate(client, `dentwork.point(${JSON.stringify(path)})`);
  if (!p)
    throw new Error(`no active object at ${path}`);
  return p;
}

// Touches: `points` is a list of {x, y, id}.
export async function touch(client, type, points) {
  await client.Input.dispatchTouchEvent({ type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0 })) });
}

// A tap: one finger down and up on the object at `path`.
export async function tap(client, path) {
  const p = await pointOf(client, path);
  await touch(client, "touchStart", [p]);
  await new Promise((r) => setTimeout(r, 120));
  await touch(client, "touchEnd", []);
}
