// The page as a phone gets it, in Debian's chromium (headless, software WebGL, touch):
//   node benchmarks/browser/phone-figures.mjs [--page build/web/web] [--before DIR] [--runs N]
// - bytes sent on a first load and on a warm reload (HTTP cache only, and with the service worker);
// - time to the first frame, cold (empty cache) and warm (reload), at device pixel ratio 1 and 3;
// - frames per second in a fight (by default level 5: five soldiers against the whole energy drawn
//   at once, the biggest crowd a player without upgrades keeps alive; later levels' soldiers shelter
//   behind barricades with doubled reach and kill such a wave as it is drawn; --level N and
//   --soldiers M for another) at ratio 1 and 3, and the render scale the page settled on;
// - the share of a 9:16, a 9:19.5 and a 9:21 portrait screen the game draws on (rows and columns
//   that are not black bars).
// --before DIR measures an older linked build (index.html, index.js, index.wasm, index.data) the
// same way, served as it was then: whole files, "Cache-Control: no-cache", no validators.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { chromium } = await import(resolve(repository, 'web/node_modules/playwright-core/index.mjs'));
const { startServer } = await import(resolve(repository, 'web/serve.mjs'));
const { PageDriver, sleep } = await import(resolve(repository, 'web/tests/driver.mjs'));

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const pageDir = resolve(option('--page', resolve(repository, 'build/web/web')));
const beforeDir = option('--before', null);
const runs = Number(option('--runs', '3'));
const FightSeconds = 10;
const FightLevelIndex = Number(option('--level', '5')) - 1;
const FightSoldiers = Number(option('--soldiers', '5'));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function oldServer(dir) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm' };
  const server = createServer(async (request, response) => {
    const name = request.url === '/' ? 'index.html' : request.url.slice(1).split('?')[0];
    try {
      const bytes = await readFile(join(dir, name));
      response.writeHead(200, {
        'Content-Type': types[extname(name)] ?? 'application/octet-stream',
        'Content-Length': bytes.length,
        'Cache-Control': 'no-cache',
      });
      response.end(bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) =>
    server.listen(0, '127.0.0.1', () =>
      done({ server, url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((d) => { server.close(d); server.closeAllConnections(); }) })));
}

function byteMeter(server) {
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket));
  return () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

async function phone(width, height, dpr, extra = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true, ...extra });
  const page = await context.newPage();
  const driver = new PageDriver(page, await context.newCDPSession(page));
  return { context, page, driver };
}

async function firstFrame(page, reload, url) {
  if (reload) await page.reload();
  else await page.goto(url);
  await page.evaluate(() => window.hordeReady);
  return page.evaluate(() => window.hordeFirstFrameMs);
}

async function deliveryFigures(served, workers) {
  const sent = byteMeter(served.server);
  const { context, page } = await phone(360, 640, 3, workers ? {} : { serviceWorkers: 'block' });
  try {
    let before = sent();
    await firstFrame(page, false, served.url);
    if (workers) await page.evaluate(() => navigator.serviceWorker?.ready);
    await sleep(1500); // the worker fills its cache after the first frame
    const first = sent() - before;
    before = sent();
    await firstFrame(page, true);
    await sleep(1500);
    return { first, warm: sent() - before };
  } finally {
    await context.close();
  }
}

async function startFigures(url, dpr) {
  const cold = [];
  const warm = [];
  for (let run = 0; run < runs; ++run) {
    const { context, page } = await phone(360, 640, dpr);
    try {
      cold.push(await firstFrame(page, false, url));
      await sleep(1500);
      warm.push(await firstFrame(page, true));
    } finally {
      await context.close();
    }
  }
  return { cold: median(cold), warm: median(warm) };
}

// The fight's level with the tutorial done; the whole energy drawn in rows before the soldiers, then the
// frames the page runs in FightSeconds of the fight.
async function fightFigures(url, dpr) {
  const { context, page, driver } = await phone(360, 640, dpr);
  try {
    await context.addInitScript((level) => {
      const entries = { Level: { type: 'int', value: level }, Tutorial: { type: 'bool', value: true } };
      localStorage.setItem('horde.save', JSON.stringify({ version: 1, entries }));
    }, FightLevelIndex);
    await page.goto(url);
    await page.evaluate(() => window.hordeReady);
    driver.stopAt = Date.now() + 180000;
    const state = await driver.startLevel();
    const ready = await driver.until(async () => {
      const now = await driver.state();
      return now.soldiers.length >= FightSoldiers && now.drawingEnabled ? now : null;
    }, 'the soldiers in place', 60000);
    await driver.drawRows(ready, state.energy);
    await sleep(500);
    const drawn = (await driver.state()).zombies.length;
    const start = await driver.command({ do: 'frameStats' });
    const startMs = Date.now();
    await sleep(FightSeconds * 1000);
    const end = await driver.command({ do: 'frameStats' });
    const seconds = (Date.now() - startMs) / 1000;
    const after = await driver.state();
    const scale = await page.evaluate(() => window.hordeFrames ?? null);
    return {
      fps: (end.frames - start.frames) / seconds,
      simulationMs: (end.meanMs * end.frames - start.meanMs * start.frames) / (end.frames - start.frames),
      creatures: drawn + ready.soldiers.length,
      left: after.zombies.length + after.soldiers.length,
      scale,
    };
  } finally {
    await context.close();
  }
}

// The share of the screen that is not black bars: whole black rows and columns are bars.
async function screenShare(url, width, height) {
  const { context, page, driver } = await phone(width, height, 1, { serviceWorkers: 'block' });
  try {
    await page.goto(url);
    await page.evaluate(() => window.hordeReady);
    driver.stopAt = Date.now() + 60000;
    await driver.toMainMenu();
    const png = await page.screenshot();
    const shot = await browser.newPage();
    try {
      return await shot.evaluate(async (dataUrl) => {
        const image = new Image();
        image.src = dataUrl;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const c = canvas.getContext('2d');
        c.drawImage(image, 0, 0);
        const data = c.getImageData(0, 0, image.width, image.height).data;
        const black = (x, y) => { const i = (y * image.width + x) * 4; return data[i] + data[i + 1] + data[i + 2] < 24; };
        let rows = 0;
        for (let y = 0; y < image.height; ++y) {
          let all = true;
          for (let x = 0; x < image.width && all; ++x) all = black(x, y);
          if (!all) ++rows;
        }
        let columns = 0;
        for (let x = 0; x < image.width; ++x) {
          let all = true;
          for (let y = 0; y < image.height && all; ++y) all = black(x, y);
          if (!all) ++columns;
        }
        return (rows / image.height) * (columns / image.width);
      }, `data:image/png;base64,${png.toString('base64')}`);
    } finally {
      await shot.close();
    }
  } finally {
    await context.close();
  }
}

async function measure(name, served, hasWorker) {
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  const http = await deliveryFigures(served, false);
  console.log(`${name}: first load ${kib(http.first)}, warm reload ${kib(http.warm)} (HTTP cache only)`);
  if (hasWorker) {
    const worker = await deliveryFigures(served, true);
    console.log(`${name}: first load ${kib(worker.first)} (the worker's copy included), warm reload ${kib(worker.warm)} (service worker)`);
  }
  for (const dpr of [1, 3]) {
    const start = await startFigures(served.url, dpr);
    console.log(`${name}: first frame at ratio ${dpr}: cold ${start.cold.toFixed(0)} ms, warm ${start.warm.toFixed(0)} ms (median of ${runs})`);
  }
  for (const dpr of [1, 3]) {
    const fight = await fightFigures(served.url, dpr);
    console.log(`${name}: level ${FightLevelIndex + 1} fight at ratio ${dpr}: ${fight.fps.toFixed(1)} fps, ${fight.creatures} creatures at the start (${fight.left} at the end), ` +
      `simulation ${fight.simulationMs.toFixed(2)} ms a frame` +
      (fight.scale ? `, world drawn at ${fight.scale.worldDensity.toFixed(2)} px per CSS px (${fight.scale.worldPixels.join(' x ')})` : ''));
  }
  for (const [shape, width, height] of [['9:16', 360, 640], ['9:19.5', 360, 780], ['9:21', 360, 840]]) {
    const share = await screenShare(served.url, width, height);
    console.log(`${name}: ${shape} (${width} x ${height}) screen used: ${(100 * share).toFixed(1)} %`);
  }
}

try {
  const served = await startServer({ dir: pageDir, port: 0 });
  try {
    await measure('this build', served, true);
  } finally {
    await served.close();
  }
  if (beforeDir) {
    const old = await oldServer(resolve(beforeDir));
    try {
      await measure('before', old, false);
    } finally {
      await old.close();
    }
  }
} finally {
  await browser.close();
}
