// What a frame of the simulation costs in the browser against the native build, on the same fight:
// level 1 of a fresh save, Play, one row of seven zombies drawn before the soldiers, then 15 s of play.
//   node benchmarks/browser/fight-frame-cost.mjs [--page build/web/web-linked] [--sim build/release/apps/horde-sim]
// The page runs in Debian's chromium (headless, software WebGL) at 360 x 640; horde-sim runs the
// same commands at its fixed 1/60 s frame. Both count the simulation only (not drawing).
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { chromium } = await import(resolve(repository, 'web/node_modules/playwright-core/index.mjs'));

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
// The linked build: its files keep their plain names.
const pageDir = resolve(option('--page', resolve(repository, 'build/web/web-linked')));
const sim = resolve(option('--sim', resolve(repository, 'build/release/apps/horde-sim')));
// The window program draws between frames as the page does; it runs under a virtual display.
const windowed = resolve(option('--horde', resolve(repository, 'build/release/apps/horde')));
const FightSeconds = 15;
const RowXs = [-3.6, -2.4, -1.2, 0, 1.2, 2.4, 3.6];
const SecondsPerPoint = 0.2;

const frontRow = (state) => {
  const front = Math.min(...state.soldiers.map((s) => s.position[2]));
  return RowXs.map((x) => [x, 0, front - 3.5]);
};
const costedMs = (stats) => stats.meanMs * stats.frames;
const fightCost = (before, after) => ({
  frames: after.frames - before.frames,
  meanMs: (costedMs(after) - costedMs(before)) / (after.frames - before.frames),
});

// The page's clock is only as fine as 0.1 ms unless the page is cross-origin isolated (then 5 us),
// so this server sends the two headers that isolate it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
async function isolatedServer(dir) {
  const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
  const server = createServer(async (request, response) => {
    const name = request.url === '/' ? 'index.html' : request.url.slice(1).split('?')[0];
    if (!files.includes(name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(name)] ?? 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    response.end(await readFile(join(dir, name)));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

async function inBrowser() {
  const server = await isolatedServer(pageDir);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await page.evaluate(() => window.hordeReady);
    if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not isolated: its clock is coarse');
    const command = (c) => page.evaluate((json) => window.hordeCommand(json), c);
    const until = async (test) => {
      for (;;) {
        const state = await command({ do: 'state' });
        if (test(state)) return state;
        await new Promise((done) => setTimeout(done, 100));
      }
    };
    await until((s) => s.ui?.PlayButton?.active === true);
    if (process.argv.includes('--muted')) {
      for (const object of ['SettingsButton', 'SoundToggle', 'VibrationToggle', 'SettingsBackButton']) {
        await command({ do: 'click', object });
      }
    }
    await command({ do: 'click', object: 'PlayButton' });
    const state = await until((s) => s.drawingEnabled === true && s.soldiers.length > 0);
    // Reference pixels of the 9:16 game area to page pixels (the page is 9:16 itself here).
    const scale = 360 / 720;
    const points = [];
    for (const world of frontRow(state)) {
      const screen = (await command({ do: 'project', world })).screen;
      points.push({ x: screen[0] * scale, y: screen[1] * scale });
    }
    const before = await command({ do: 'frameStats' });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
    for (const point of points) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
      await new Promise((done) => setTimeout(done, SecondsPerPoint * 1000));
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((done) => setTimeout(done, 100));
    const zombiesDrawn = (await command({ do: 'state' })).zombies.length;
    await new Promise((done) => setTimeout(done, FightSeconds * 1000));
    const after = await command({ do: 'frameStats' });
    return { ...fightCost(before, after), zombiesDrawn };
  } finally {
    await browser.close();
    await server.close?.();
  }
}

// Runs the commands through horde-sim, or through the window program when `drawn`.
function play(commands, drawn) {
  const input = commands.map((l) => JSON.stringify(l)).join('\n') + '\n';
  const run = drawn
    ? spawnSync('xvfb-run', ['-a', '-s', '-screen 0 720x1280x24', windowed, '--script', '-'], { input, encoding: 'utf8' })
    : spawnSync(sim, [], { input, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${drawn ? windowed : sim} failed: ${run.stderr}`);
  return run.stdout.trim().split('\n').map((l) => JSON.parse(l));
}

function natively(drawn) {
  const lines = [
    { do: 'wait', seconds: 2 },
    { do: 'click', object: 'PlayButton' },
    { do: 'wait', seconds: 5 },
    { do: 'state' },
  ];
  const state = play(lines, false).at(-1);
  const project = frontRow(state).map((world) => ({ do: 'project', world }));
  const points = play([...lines, ...project], false).slice(-project.length).map((answer) => answer.screen);
  const fight = [
    ...lines,
    { do: 'frameStats' },
    { do: 'drag', points, seconds: SecondsPerPoint * points.length },
    { do: 'state' },
    { do: 'wait', seconds: FightSeconds },
    { do: 'frameStats' },
  ];
  const answers = play(fight, drawn);
  return { ...fightCost(answers.at(-5), answers.at(-1)), zombiesDrawn: answers.at(-3).zombies.length };
}

const report = (what, cost) =>
  console.log(`${what.padEnd(34)} ${cost.frames} frames, ${cost.zombiesDrawn} zombies drawn, ${cost.meanMs.toFixed(4)} ms per frame`);
const headless = natively(false);
const desktop = natively(true);
const web = await inBrowser();
report('native, horde-sim (no drawing)', headless);
report('native, horde window (drawing)', desktop);
report('browser, page (drawing)', web);
console.log(`browser / native window: ${(web.meanMs / desktop.meanMs).toFixed(2)}`);
