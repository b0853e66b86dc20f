#!/usr/bin/env node
// Plays the web build in headless Chromium, driven through its DevTools protocol (loopback only,
// no npm package: a small WebSocket client of its own).
//   node tools/web_browser_check.js --page http://127.0.0.1:PORT/stomp.html --out DIR [--chromium PATH]
// 1. loads the page with --autoplay --seed 1 and waits until the console shows a completed
//    attempt, then takes a screenshot (DIR/web_autoplay.png);
// 2. hides the page as a phone or a tab switch does: the game saves and the page stores the save
//    in IndexedDB ("save: stored in the browser (coins=N)");
// 3. reloads the page in the same browser profile and checks that the game's load line reads
//    "Game Data Loaded! coins=N" with that N.
// 4. with --script-expect FILE: runs stomp.html?--script&/scenarios/feel_moments.json&--window
//    (on a fresh save folder)
//    (the scenario waits for the browser between frames) and checks that its JSON lines are
//    FILE's, the desktop window's lines for the same scenario.
// Exit status 0 when all hold; every console line of the page is written to DIR/console.txt.
"use strict";
const { spawn } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");

const options = { chromium: "chromium", timeout: 300 };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!options.page || !options.out) {
  console.error("usage: web_browser_check.js --page URL --out DIR [--chromium PATH] [--timeout SECONDS]");
  process.exit(2);
}
if (!/^http:\/\/(127\.0\.0\.1|localhost)[:/]/.test(options.page)) {
  console.error("web_browser_check: the page must be served on this machine (127.0.0.1)");
  process.exit(2);
}
fs.mkdirSync(options.out, { recursive: true });
const consoleFile = path.join(options.out, "console.txt");
fs.writeFileSync(consoleFile, "");
const deadline = Date.now() + Number(options.timeout) * 1000;

function fail(message) {
  console.error("web_browser_check: " + message + " (page console: " + consoleFile + ")");
  process.exitCode = 1;
  cleanUp();
  process.exit(1);
}

// ---- a minimal WebSocket client (RFC 6455: text frames, client masking) ----
function connect(url) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    const socket = net.connect(Number(u.port), u.hostname);
    const key = crypto.randomBytes(16).toString("base64");
    let buffer = Buffer.alloc(0), open = false;
    const ws = { onmessage: null, send: null, close: () => socket.destroy() };
    ws.send = (text) => {
      const payload = Buffer.from(text);
      const mask = crypto.randomBytes(4);
      let header;
      if (payload.length < 126) header = Buffer.from([0x81, 0x80 | payload.length]);
      else if (payload.length < 65536) { header = Buffer.alloc(4); header[0] = 0x81; header[1] = 0x80 | 126; header.writeUInt16BE(payload.length, 2); }
      else { header = Buffer.alloc(10); header[0] = 0x81; header[1] = 0x80 | 127; header.writeBigUInt64BE(BigInt(payload.length), 2); }
      for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i & 3];
      socket.write(Buffer.concat([header, mask, payload]));
    };
    socket.on("connect", () => {
      socket.write(`GET ${u.pathname}${u.search} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
                   `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    socket.on("error", reject);
    socket.on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        if (!/^HTTP\/1\.1 101/.test(buffer.slice(0, end).toString())) return reject(new Error("no WebSocket upgrade"));
        buffer = buffer.slice(end + 4);
        open = true;
        resolve(ws);
      }
      let message = [];
      for (;;) {
        if (buffer.length < 2) return;
        let length = buffer[1] & 0x7f, offset = 2;
        if (length === 126) { if (buffer.length < 4) return; length = buffer.readUInt16BE(2); offset = 4; }
        else if (length === 127) { if (buffer.length < 10) return; length = Number(buffer.readBigUInt64BE(2)); offset = 10; }
        if (buffer.length < offset + length) return;
        const opcode = buffer[0] & 0x0f, fin = buffer[0] & 0x80;
        const payload = buffer.slice(offset, offset + length);
        buffer = buffer.slice(offset + length);
        if (opcode === 0x9) continue; // ping: Chromium sends none on this socket
        if (opcode === 0x8) { socket.destroy(); return; }
        message.push(payload);
        if (fin) { const text = Buffer.concat(message).toString(); message = []; if (ws.onmessage) ws.onmessage(text); }
      }
    });
  });
}

function getJson(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let body = "";
      res.on("data", (d) => (body += d));
      res.on("end", () => { try { resolve(JSON.parse(body)); } catch (e) { reject(e); } });
    }).on("error", reject);
  });
}

// ---- the browser ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stomp-chromium-"));
const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=540,960",
               "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", "--user-data-dir=" + profile,
               "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required"];
// Chromium's sandbox refuses to start as root; as anyone else it stays on.
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
const browser = spawn(options.chromium, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
let cleaned = false;
function cleanUp() {
  if (cleaned) return;
  cleaned = true;
  try { browser.kill("SIGKILL"); } catch (e) { /* gone already */ }
  try { fs.rmSync(profile, { recursive: true, force: true }); } catch (e) { /* a temporary folder */ }
}
process.on("exit", cleanUp);

function devtoolsPort() {
  return new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("Chromium did not open its DevTools port")), 60000);
    browser.stderr.on("data", (d) => {
      text += d;
      const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    browser.on("exit", (code) => reject(new Error("Chromium ended (" + code + "): " + text.slice(-2000))));
  });
}

async function main() {
  const port = await devtoolsPort();
  const targets = await getJson(`http://127.0.0.1:${port}/json/list`);
  const page = targets.find((t) => t.type === "page");
  if (!page) fail("Chromium shows no page");
  const ws = await connect(page.webSocketDebuggerUrl);
  let nextId = 1;
  const waiting = new Map();
  const lines = []; // every console line, in order
  const watchers = [];
  ws.onmessage = (text) => {
    const msg = JSON.parse(text);
    if (msg.id && waiting.has(msg.id)) {
      const { resolve, reject } = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) reject(new Error(JSON.stringify(msg.error)));
      else resolve(msg.result);
      return;
    }
    if (msg.method === "Runtime.consoleAPICalled") {
      const line = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
      lines.push(line);
      fs.appendFileSync(consoleFile, line + "\n");
      watchers.forEach((w) => w());
    } else if (msg.method === "Runtime.exceptionThrown") {
      const line = "exception: " + JSON.stringify(msg.params.exceptionDetails.exception || msg.params.exceptionDetails.text);
      lines.push(line);
      fs.appendFileSync(consoleFile, line + "\n");
      watchers.forEach((w) => w());
    }
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params }));
  });
  // Resolves with the first console line from index `from` on that matches.
  const waitFor = (pattern, from, what) => new Promise((resolve) => {
    const check = () => {
      for (let i = from; i < lines.length; i++) {
        if (/^(stomp: (?!the run ended)|exception: |.*Aborted)/.test(lines[i])) fail("the page failed: " + lines[i]);
        const m = pattern.exec(lines[i]);
        if (m) { watchers.splice(watchers.indexOf(check), 1); resolve({ index: i, match: m }); return true; }
      }
      return false;
    };
    if (check()) return;
    watchers.push(check);
    const timer = setInterval(() => {
      if (Date.now() > deadline) fail("timed out waiting for " + what);
      if (!watchers.includes(check)) clearInterval(timer);
    }, 500);
  });

  await send("Runtime.enable");
  await send("Page.enable");
  // A phone's portrait screen.
  await send("Emulation.setDeviceMetricsOverride", { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });

  // 1. The bot plays one level to its end.
  const started = Date.now();
  await send("Page.navigate", { url: options.page + "?--autoplay&--seed&1" });
  // A fresh profile has no save to load, so there is no load line yet.
  const completed = await waitFor(/^attempt \d+: .*outcome=completed/, 0, "a completed attempt");
  console.log("web_browser_check: " + lines[completed.index] + " (" + ((Date.now() - started) / 1000).toFixed(1) + " s)");
  const shot = await send("Page.captureScreenshot", { format: "png" });
  const shotFile = path.join(options.out, "web_autoplay.png");
  fs.writeFileSync(shotFile, Buffer.from(shot.data, "base64"));
  console.log("web_browser_check: screenshot " + shotFile);

  // 2. The page is hidden, as switching tabs or a phone's home button does: the game saves and
  // the page stores the save.
  const hideFrom = lines.length;
  await send("Runtime.evaluate", {
    expression: "Object.defineProperty(document, 'hidden', {value: true, configurable: true});" +
                "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});" +
                "document.dispatchEvent(new Event('visibilitychange')); true",
  });
  const stored = await waitFor(/^save: stored in the browser \(coins=(\d+)\)$/, hideFrom, "the save stored on hiding");
  const savedCoins = Number(stored.match[1]);
  console.log("web_browser_check: " + lines[stored.index]);

  // 3. The same profile reloads the page: the save comes back from IndexedDB.
  const reloadFrom = lines.length;
  await send("Page.navigate", { url: options.page + "?--seed&2" });
  const reloaded = await waitFor(/^(?:\[info\] )?Game Data Loaded! coins=(\d+)$/, reloadFrom, "the load line after the reload");
  const loadedCoins = Number(reloaded.match[1]);
  console.log("web_browser_check: after the reload: " + lines[reloaded.index]);
  if (loadedCoins !== savedCoins) fail(`the reloaded page loaded coins=${loadedCoins}, the page had stored coins=${savedCoins}`);
  if (savedCoins <= 0) fail("the bot's level earned no coins");
  if (options["script-expect"]) {
    const expected = fs.readFileSync(options["script-expect"], "utf8").split("\n").filter((l) => l.startsWith("{"));
    const scriptFrom = lines.length;
    const scriptStart = Date.now();
    await send("Page.navigate", { url: options.page + "?--script&/scenarios/feel_moments.json&--window&--save-dir&/tmp/scenario" });
    await waitFor(/^\{"done":true/, scriptFrom, "the scenario's end");
    const got = lines.slice(scriptFrom).filter((l) => l.startsWith("{"));
    if (JSON.stringify(got) !== JSON.stringify(expected))
      fail("the scenario's lines differ from the desktop's:\n  web:     " + got.join("\n           ") +
           "\n  desktop: " + expected.join("\n           "));
    console.log("web_browser_check: the scenario ran as on the desktop (" + got.length + " lines, " +
                ((Date.now() - scriptStart) / 1000).toFixed(1) + " s)");
  }
  ws.close();
  cleanUp();
  console.log("web_browser_check: ok");
  process.exit(0);
}

main().catch((e) => fail(e.message));
