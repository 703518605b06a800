// Browser tests of the web build in Debian's Chromium, played like a phone.
//   node web/tests/run.mjs --page BUILD_OUTPUT [--linked LINKED --icons ICONS] [--screenshots DIR] [--dpr N]
// BUILD_OUTPUT is the packed page (build/web/web); LINKED and ICONS, the linker's output and the
// painted icons it was packed from, let a case pack a rebuilt page of its own.
// The phone is 360 x 640 CSS pixels at a device pixel ratio of 3 by default: at 2 its device pixels
// would coincide with the 720 x 1280 reference screen and hide a mix-up of the two.
// Exit 0 when every case passes, 1 when one fails, 2 for a bad command line, 77 (skipped) when
// Chromium or playwright-core is missing.
import { createHash } from 'node:crypto';
import { constants, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { access } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { packPage } from '../pack.mjs';
import { startServer } from '../serve.mjs';
import { blackEdges, describePicture, PageDriver, ReferenceWidth, sleep } from './driver.mjs';

const Chromium = '/usr/bin/chromium';
const Skipped = 77;

function usage(message) {
  console.error(`${message}\nusage: node web/tests/run.mjs --page BUILD_OUTPUT [--linked LINKED --icons ICONS] [--screenshots DIR] [--dpr N]`);
  process.exit(2);
}

function parseArguments(args) {
  const options = { page: null, screenshots: tmpdir(), dpr: 3 };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (!['--page', '--linked', '--icons', '--screenshots', '--dpr'].includes(name)) usage(`run: unknown option "${name}"`);
    if (value === undefined) usage(`run: ${name} needs a value`);
    if (name === '--dpr') {
      options.dpr = Number(value);
      if (!(options.dpr >= 1 && options.dpr <= 4)) usage(`run: --dpr must be a number from 1 to 4, not "${value}"`);
    } else {
      options[name.slice(2)] = resolve(value);
    }
  }
  if (!options.page) usage('run: --page is required');
  if (!existsSync(join(options.page, 'index.html'))) usage(`run: ${options.page} has no index.html (build the web target first)`);
  if (!options.linked !== !options.icons) usage('run: --linked and --icons go together');
  return options;
}

// The files of the build as they travel: raw, and as their brotli and gzip twins where they have them.
function printSizes(folder) {
  const totals = [0, 0, 0];
  const kib = (bytes) => (bytes / 1024).toFixed(1).padStart(9);
  console.log('download sizes (raw / brotli / gzip):');
  for (const name of readdirSync(folder).sort()) {
    const path = join(folder, name);
    if (/\.(br|gz)$/.test(name) || !statSync(path).isFile()) continue;
    const raw = statSync(path).size;
    const twin = (suffix) => (existsSync(path + suffix) ? statSync(path + suffix).size : raw);
    const sizes = [raw, twin('.br'), twin('.gz')];
    sizes.forEach((size, i) => { totals[i] += size; });
    console.log(`  ${name.padEnd(30)} ${sizes.map(kib).join(' KiB ')} KiB`);
  }
  console.log(`  ${'total'.padEnd(30)} ${totals.map(kib).join(' KiB ')} KiB`);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Bytes a server has written to its sockets so far, headers included.
function byteMeter(server) {
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket));
  return () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
}

// Installed before any page script: a counting vibration motor and a visibility the tests switch.
function pageStubs() {
  window.__hordeVibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    writable: true,
    value: function vibrate(pattern) {
      window.__hordeVibrations.push(pattern);
      return true;
    },
  });
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.__hordeSetHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function withTimeout(promise, ms, name) {
  let timer;
  const timeout = new Promise((_, failed) => {
    timer = setTimeout(() => failed(new Error(`${name}: did not finish within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

const options = parseArguments(process.argv.slice(2));
try {
  await access(Chromium, constants.X_OK);
} catch {
  console.log(`SKIPPED: ${Chromium} is missing (apt-get install chromium)`);
  process.exit(Skipped);
}
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.log('SKIPPED: playwright-core is missing (npm ci --prefix web)');
  process.exit(Skipped);
}

printSizes(options.page);
mkdirSync(options.screenshots, { recursive: true });
let served = await startServer({ dir: options.page, port: 0 });
let sentBytes = byteMeter(served.server);
let browser;
try {
  browser = await chromium.launch({
    executablePath: Chromium,
    // Software WebGL 2: headless Chromium has no GPU here.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
} catch (error) {
  console.log(`FAIL: ${Chromium} does not start: ${error.message}`);
  await served.close();
  process.exit(1);
}
const context = await browser.newContext({
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: options.dpr,
  hasTouch: true,
  isMobile: true,
});
await context.addInitScript(pageStubs);
const page = await context.newPage();
const scriptErrors = [];
page.on('pageerror', (error) => scriptErrors.push(error.message));
page.on('console', (message) => {
  if (message.type() === 'error') console.log(`  [page] ${message.text()}`);
});
const cdp = await context.newCDPSession(page);
const game = new PageDriver(page, cdp);
const shown = (state, name) => state.ui?.[name]?.active === true;

// Loads (or reloads) the page and waits for its first frame and the main menu.
async function open(reload) {
  if (reload) await page.reload();
  else await page.goto(served.url);
  await page.evaluate(() => window.hordeReady);
  return game.untilState((s) => shown(s, 'MainMenu'), 'main menu', 30000);
}

async function vibrations() {
  return page.evaluate(() => window.__hordeVibrations.length);
}

async function flipSetting(toggle, key) {
  const before = (await game.toMainMenu()).save?.[key];
  await game.tapObject('SettingsButton');
  await game.untilState((s) => shown(s, 'SettingsPanel'), 'SettingsPanel', 10000);
  await game.tapObject(toggle);
  await game.tapObject('SettingsBackButton');
  return game.untilState((s) => !shown(s, 'SettingsPanel') && s.save?.[key] === (before === false), `${key} saved as switched`, 10000);
}

// Plays the level under way as the autoplayer does: whenever its zombies are gone, the whole
// energy in rows before the soldiers.
async function playToResult(deadline) {
  const started = Date.now();
  let waves = 0;
  while (Date.now() < deadline) {
    const s = await game.state();
    if (shown(s, 'ResultPanel')) {
      console.log(`  level ${s.levelToUi}: "${s.ui.ResultText?.text}" after ${waves} waves in ${((Date.now() - started) / 1000).toFixed(0)} s`);
      return;
    }
    if (s.tutorialStep === 2 && s.selectedType !== 'Range') {
      await game.tapObject('RangeButton');
    } else if (s.drawingEnabled && s.timeScale > 0 && s.energy > 0 && s.zombies.length === 0 && (await game.drawRows(s, s.energy))) {
      ++waves;
      await game.untilState((n) => n.zombies.length > 0 || shown(n, 'ResultPanel'), 'zombies of the wave', 5000)
        .catch(() => {});
    } else {
      await sleep(250);
    }
  }
  throw new Error('no result panel within 120 s of play');
}

const cases = [
  ['the page loads and shows the main menu', 60000, async () => {
    const state = await open(false);
    check(state.scene, `the state names no scene: ${JSON.stringify(state).slice(0, 200)}`);
    const ms = await page.evaluate(() => window.hordeFirstFrameMs);
    check(typeof ms === 'number', 'hordeFirstFrameMs was not set by the first frame');
    console.log(`  first frame after ${ms.toFixed(0)} ms`);
    check(await page.isHidden('#loading'), 'the loading indicator still shows after the first frame');
    const canvasPixels = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height, devicePixelRatio];
    });
    console.log(`  canvas drawing buffer ${canvasPixels[0]} x ${canvasPixels[1]} at devicePixelRatio ${canvasPixels[2]}`);
    const file = join(options.screenshots, 'horde-main-menu.png');
    const png = await page.screenshot({ path: file });
    const picture = await describePicture(browser, png);
    console.log(`  screenshot ${file}: ${picture.width} x ${picture.height}, ${picture.colours} colours, ` +
      `the commonest covers ${(100 * picture.dominant).toFixed(0)} %`);
    check(picture.colours >= 8 && picture.dominant < 0.9, 'the screenshot is blank or nearly one colour');
  }],

  ['the page answers script commands, and refuses those it does not run', 20000, async () => {
    const answers = await page.evaluate(() => {
      const cyclic = {};
      cyclic.self = cyclic;
      return {
        text: window.hordeCommand('{"do":"state"}'),
        object: window.hordeState(),
        malformed: window.hordeCommand('{"do":'),
        cyclic: window.hordeCommand(cyclic),
        wait: window.hordeCommand({ do: 'wait', seconds: 1 }),
        frames: window.hordeCommand({ do: 'frames', n: 10 }),
        drag: window.hordeCommand({ do: 'drag', points: [[1, 1], [2, 2]], seconds: 1 }),
        unknown: window.hordeCommand({ do: 'fly' }),
        project: window.hordeCommand({ do: 'project', world: [0, 0, 0] }),
        stats: window.hordeCommand({ do: 'frameStats' }),
      };
    });
    check(answers.text.ok === true && answers.object.ok === true, 'state as a string or an object did not answer ok');
    check(JSON.stringify(Object.keys(answers.text).sort()) === JSON.stringify(Object.keys(answers.object).sort()),
      'state as a string and as an object answer different fields');
    for (const name of ['malformed', 'cyclic', 'wait', 'frames', 'drag', 'unknown']) {
      const answer = answers[name];
      check(answer.ok === false && typeof answer.error === 'string' && answer.error.length > 0,
        `${name} answered ${JSON.stringify(answer)}, not ok:false with an error`);
    }
    const screen = answers.project.screen;
    check(answers.project.ok === true && Array.isArray(screen) && screen.length === 2 && screen.every(Number.isFinite),
      `project answered ${JSON.stringify(answers.project)}`);
    const stats = answers.stats;
    check(stats.ok === true && Number.isInteger(stats.frames) && stats.frames > 0 && Number.isFinite(stats.meanMs) &&
      stats.maxMs >= stats.meanMs, `frameStats answered ${JSON.stringify(stats)}`);
    // f2 does nothing in the game.
    const key = await game.command({ do: 'key', key: 'f2' });
    check(Number.isInteger(key.frame) && typeof key.scene === 'string', `key answered ${JSON.stringify(key)} without frame and scene`);
  }],

  ['a tap on Play starts the level', 40000, async () => {
    const menu = await game.toMainMenu();
    await game.tap(game.centre(menu, 'PlayButton'));
    await game.untilState((s) => shown(s, 'GameplayMenu') && !shown(s, 'MainMenu'), 'GameplayMenu after the tap', 10000);
    await game.untilState((s) => s.drawingEnabled === true, 'drawingEnabled', 25000);
  }],

  ['a drag over the battlefield spawns zombies and spends energy', 40000, async () => {
    const before = await game.untilDrawing();
    check(before.energy > 0, `no energy to draw with: ${before.energy}`);
    const points = await game.rowsBeforeSoldiers(before, 5);
    await game.drag(points, 1);
    const after = await game.untilState((s) => s.zombies.length > 0, 'zombie after the drag', 3000);
    // Kills give energy back and a finished tutorial step refills it, so the spending may show
    // only in one of the next looks.
    let least = after.energy;
    await game.until(async () => {
      least = Math.min(least, (await game.state()).energy);
      return least < before.energy;
    }, `energy below ${before.energy} after the drag`, 2000).catch((error) => {
      throw new Error(`${error.message}, least seen ${least}`);
    });
    console.log(`  ${after.zombies.length} zombies, energy ${before.energy} -> ${least}`);
  }],

  // The first level is short: the next one, reached by Continue, is played to its result too.
  ['the level reaches its result, and the next one too', 150000, async () => {
    const deadline = Date.now() + 120000;
    await playToResult(deadline);
    await game.tapObject('ContinueButton');
    await game.untilState((s) => !shown(s, 'ResultPanel'), 'closing of the result panel', 10000);
    await playToResult(deadline);
    const stats = await game.command({ do: 'frameStats' });
    console.log(`  simulation: ${stats.frames} frames, ${stats.meanMs.toFixed(2)} ms mean, ${stats.maxMs.toFixed(1)} ms at most`);
  }],

  ['a reload keeps the level, the coins and the settings', 90000, async () => {
    const before = (await flipSetting('SoundToggle', 'Sound')).save;
    for (const key of ['Money', 'Sound', 'Vibration']) check(key in before, `the save has no "${key}" before the reload`);
    const after = await open(true);
    for (const key of ['Level', 'Money', 'Sound', 'Vibration']) {
      check(JSON.stringify(after.save?.[key]) === JSON.stringify(before[key]),
        `"${key}" was ${JSON.stringify(before[key])} before the reload and ${JSON.stringify(after.save?.[key])} after`);
    }
    check(after.money === before.Money, `the game shows ${after.money} coins after the reload, the save holds ${before.Money}`);
    check(after.levelIndex === (before.Level ?? 0), `the game shows level index ${after.levelIndex}, the save holds ${before.Level}`);
    console.log(`  Level ${before.Level}, Money ${before.Money}, Sound ${before.Sound}, Vibration ${before.Vibration}`);
  }],

  ['spawns vibrate while vibration is on, and not after it is switched off', 120000, async () => {
    await game.toMainMenu();
    const start = await game.startLevel();
    check(start.save?.Vibration !== false, 'vibration is off before the test switched it');
    await page.evaluate(() => { window.__hordeVibrations.length = 0; });
    check(await game.drawRows(start, 3), 'no soldiers to draw before');
    await game.untilState((s) => s.zombies.length > 0, 'zombies with vibration on', 3000);
    const on = await game.until(vibrations, 'vibration on a spawn', 3000);
    await flipSetting('VibrationToggle', 'Vibration');
    await page.evaluate(() => { window.__hordeVibrations.length = 0; });
    const level = await game.startLevel();
    check(await game.drawRows(level, 3), 'no soldiers to draw before');
    await game.untilState((s) => s.zombies.length > 0, 'zombies with vibration off', 3000);
    await sleep(1500);
    const off = await vibrations();
    console.log(`  ${on} vibrations while on, ${off} while off`);
    check(off === 0, `${off} vibrations after vibration was switched off`);
  }],

  ['hiding the page freezes the game and showing it resumes', 30000, async () => {
    await game.waitFrames(2);
    await page.evaluate(() => window.__hordeSetHidden(true));
    await sleep(300);
    const hidden = await game.frames();
    await sleep(1000);
    const stillHidden = await game.frames();
    check(stillHidden === hidden, `${stillHidden - hidden} frames ran in one second while hidden`);
    await page.evaluate(() => window.__hordeSetHidden(false));
    await game.until(async () => (await game.frames()) > stillHidden + 10, 'frames after showing the page', 5000);
  }],

  ['Back opens the exit dialog; exit shows the closed screen, which restarts', 60000, async () => {
    const url = page.url();
    await game.toMainMenu();
    // Back again after the dialog closed: the page must be set up for the next Back every time.
    for (let round = 1; round <= 3; ++round) {
      await page.goBack({ waitUntil: 'commit', timeout: 2000 }).catch(() => {});
      await sleep(200);
      check(page.url() === url, `Back number ${round} left the page for ${page.url()}`);
      await game.untilState((s) => shown(s, 'ExitDialog'), `exit dialog after Back number ${round}`, 5000);
      if (round === 3) break;
      await game.tapObject('ExitContinueButton');
      await game.untilState((s) => !shown(s, 'ExitDialog'), 'closing of the exit dialog', 5000);
    }
    await game.tapObject('ExitButton');
    await page.waitForSelector('#closed #restart', { state: 'visible', timeout: 5000 });
    check(await page.isHidden('#canvas'), 'the canvas still shows on the closed screen');
    await Promise.all([page.waitForEvent('load', { timeout: 10000 }), page.tap('#restart')]);
    await page.evaluate(() => window.hordeReady);
    await game.untilState((s) => shown(s, 'MainMenu'), 'main menu after restart', 30000);
  }],

  ['a lost display tells the player and reloads', 40000, async () => {
    await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
    await page.waitForSelector('#failed #retry', { state: 'visible', timeout: 5000 });
    check((await page.textContent('#failed-text')).trim().length > 0, 'the failure screen says nothing');
    await Promise.all([page.waitForEvent('load', { timeout: 10000 }), page.tap('#retry')]);
    await page.evaluate(() => window.hordeReady);
    await game.untilState((s) => shown(s, 'MainMenu'), 'main menu after the reload', 30000);
  }],

  ['compressed responses decode to the same bytes as the built files', 60000, async () => {
    const plain = await browser.newContext({ serviceWorkers: 'block' });
    try {
      const tab = await plain.newPage();
      await tab.goto(`${served.url}manifest.webmanifest`); // a small file of the same origin
      const names = readdirSync(options.page).filter((name) => !/\.(br|gz)$/.test(name));
      for (const name of names) {
        const got = await tab.evaluate(async (file) => {
          const response = await fetch(file, { cache: 'no-store', headers: { 'Accept-Encoding': 'br, gzip' } });
          const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
          const hex = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
          return { status: response.status, hex, encoding: response.headers.get('content-encoding') };
        }, name);
        const path = join(options.page, name);
        check(got.status === 200, `${name} answered ${got.status}`);
        check(got.hex === sha256(readFileSync(path)), `${name} decodes to other bytes than the built file`);
        if (existsSync(`${path}.br`)) check(got.encoding === 'br', `${name} came as ${got.encoding}, not as its brotli twin`);
      }
      console.log(`  ${names.length} files, those with twins sent as brotli, each decoding to its built bytes`);
    } finally {
      await plain.close();
    }
  }],

  ['first and warm loads: the warm reload transfers under 50 KB, with and without the service worker', 120000, async () => {
    const limit = 50 * 1024;
    const plain = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    try {
      const tab = await plain.newPage();
      const load = async (reload) => {
        const before = sentBytes();
        if (reload) await tab.reload();
        else await tab.goto(served.url);
        await tab.evaluate(() => window.hordeReady);
        await sleep(500);
        return sentBytes() - before;
      };
      const first = await load(false);
      const warm = await load(true);
      console.log(`  HTTP cache only: first load ${(first / 1024).toFixed(1)} KiB, warm reload ${(warm / 1024).toFixed(1)} KiB`);
      check(warm < limit, `a warm reload sent ${warm} bytes without the service worker`);
    } finally {
      await plain.close();
    }
    // The phone's own tab: its worker has had the whole build since the first case.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = sentBytes();
    await open(true);
    await sleep(1000); // the worker looks for a new build after the page shows
    const warm = sentBytes() - before;
    console.log(`  service worker: warm reload ${(warm / 1024).toFixed(1)} KiB`);
    check(warm < limit, `a warm reload sent ${warm} bytes with the service worker`);
  }],

  ['after a first visit the page starts with no network', 90000, async () => {
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    check(controlled, 'no service worker controls the page after its first visit');
    const port = served.port;
    await served.close(); // no server at all: nothing can come from the network
    try {
      const state = await open(true);
      check(state.scene, 'no scene without the network');
      const failedLoads = await page.evaluate(() => performance.getEntriesByType('resource').filter((e) => e.responseStatus >= 400).length);
      check(failedLoads === 0, `${failedLoads} files failed to load offline`);
      await game.tapObject('PlayButton');
      await game.untilState((s) => shown(s, 'GameplayMenu'), 'a level started offline', 15000);
      console.log('  the page loaded and a level started with the server stopped');
    } finally {
      served = await startServer({ dir: options.page, port });
      sentBytes = byteMeter(served.server);
    }
  }],

  ['a rebuilt page replaces the old one as a whole', 150000, async () => {
    check(options.linked && options.icons, 'this case packs pages of its own: give --linked and --icons');
    const work = mkdtempSync(join(tmpdir(), 'horde-rebuild-'));
    const site = join(work, 'site');
    const own = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    const { version: oldBuild } = packPage({ linked: options.linked, iconFolder: options.icons, out: site });
    const server = await startServer({ dir: site, port: 0 });
    try {
      const tab = await own.newPage();
      const tabGame = new PageDriver(tab, await own.newCDPSession(tab));
      tabGame.stopAt = game.stopAt;
      const cached = () => tab.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('horde-')));
      await tab.goto(server.url);
      await tab.evaluate(() => window.hordeReady);
      await tab.evaluate(() => navigator.serviceWorker.ready);
      await tabGame.until(async () => JSON.stringify(await cached()) === JSON.stringify([`horde-${oldBuild}`]), 'the first build cached', 20000);

      // The same game linked again with one change: the packer makes it a new build.
      const linked = join(work, 'linked');
      cpSync(options.linked, linked, { recursive: true });
      writeFileSync(join(linked, 'index.html'), readFileSync(join(linked, 'index.html'), 'utf8').replace('</body>', '<!-- rebuilt -->\n</body>'));
      const { version: newBuild, cached: files } = packPage({ linked, iconFolder: options.icons, out: site });
      check(newBuild !== oldBuild, 'the rebuilt page has the old version');

      await tab.reload();
      await tab.evaluate(() => window.hordeReady);
      await tabGame.until(async () => JSON.stringify(await cached()) === JSON.stringify([`horde-${newBuild}`]), 'the new build alone cached', 30000);
      await tab.reload();
      await tab.evaluate(() => window.hordeReady);
      const shownBuild = await tab.evaluate(() => window.hordeBuild.version);
      check(shownBuild === newBuild, `the page shows build ${shownBuild} after the update, not ${newBuild}`);
      const inCache = await tab.evaluate(async (name) => {
        const cache = await caches.open(name);
        return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
      }, `horde-${newBuild}`);
      const strays = inCache.filter((name) => !files.includes(name));
      check(strays.length === 0 && inCache.length === files.length, `the new cache holds ${JSON.stringify(inCache)}, the build ${JSON.stringify(files)}`);
      await tabGame.untilState((s) => shown(s, 'MainMenu'), 'main menu of the new build', 30000);
      console.log(`  build ${oldBuild} replaced by ${newBuild}: ${files.length} files, one cache`);
    } finally {
      await own.close();
      await server.close();
      rmSync(work, { recursive: true, force: true });
    }
  }],

  ['the game fills 9:19.5 and 9:21 portrait screens, its UI inside the safe area', 180000, async () => {
    // A notch (or status bar) above and a home bar below, as such phones have.
    const insets = { top: 47, bottom: 34, left: 0, right: 0 };
    const topGroup = ['GameplayMenu', 'GameLevelText', 'RestartButton', 'CoinText', 'EnergyText'];
    const bottomGroup = ['MeleeButton', 'RangeButton', 'MutantButton'];
    for (const [shape, width, height] of [['9:19.5', 360, 780], ['9:21', 360, 840]]) {
      const phone = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: options.dpr, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
      try {
        const tab = await phone.newPage();
        const tabCdp = await phone.newCDPSession(tab);
        await tabCdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
        const tabGame = new PageDriver(tab, tabCdp);
        tabGame.stopAt = game.stopAt;
        await tab.goto(served.url);
        await tab.evaluate(() => window.hordeReady);
        await tabGame.toMainMenu();
        await tabGame.startLevel();
        const state = await tabGame.untilState((s) => shown(s, 'GameplayMenu') && bottomGroup.every((n) => shown(s, n)), 'the level on screen', 20000);
        const area = await tabGame.gameArea();
        check(Math.abs(area.width - width) < 0.5 && Math.abs(area.height - height) < 0.5,
          `the game area is ${area.width} x ${area.height} of ${width} x ${height}`);
        const file = join(options.screenshots, `horde-${width}x${height}.png`);
        const png = await tab.screenshot({ path: file });
        const edges = await blackEdges(browser, png);
        check(Object.values(edges).every((share) => share < 0.2), `black bars at the edges of ${file}: ${JSON.stringify(edges)}`);
        // Reference units: the area's width is 720 of them.
        const unit = width / ReferenceWidth;
        const safeTop = insets.top / unit;
        const safeBottom = (height - insets.bottom) / unit;
        const rects = Object.fromEntries([...topGroup, ...bottomGroup].filter((n) => state.ui?.[n]?.rect).map((n) => [n, state.ui[n].rect]));
        for (const name of [...topGroup, ...bottomGroup]) check(rects[name], `the state has no rect for ${name}`);
        for (const [name, [x, y, w, h]] of Object.entries(rects)) {
          check(y >= safeTop - 0.5 && y + h <= safeBottom + 0.5 && x >= 0 && x + w <= ReferenceWidth,
            `${name} [${x}, ${y}, ${w}, ${h}] reaches outside the safe area (rows ${safeTop.toFixed(0)} to ${safeBottom.toFixed(0)})`);
        }
        // Anchored to the edges: the top group near the notch, the buttons near the home bar.
        for (const name of topGroup) check(rects[name][1] - safeTop < 260, `${name} is not at the top: ${rects[name]}`);
        for (const name of bottomGroup) check(safeBottom - (rects[name][1] + rects[name][3]) < 60, `${name} is not at the bottom: ${rects[name]}`);
        const overlap = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
        const boxes = ['GameplayMenu', 'EnergyText', ...bottomGroup];
        for (const [i, a] of boxes.entries()) {
          for (const b of boxes.slice(i + 1)) check(!overlap(rects[a], rects[b]), `${a} and ${b} overlap`);
        }
        // A tap on the bottom-most button reaches it.
        await tabGame.tapObject('MutantButton');
        await tabGame.untilState((s) => s.selectedType === 'Mutant', 'the mutant button taken', 5000);
        console.log(`  ${shape} (${width} x ${height}): no bars, ${Object.keys(rects).length} UI objects inside the safe area; ${file}`);
      } finally {
        await phone.close();
      }
    }
  }],

  ['the page raised no script errors', 1000, async () => {
    check(scriptErrors.length === 0, `script errors:\n    ${scriptErrors.join('\n    ')}`);
  }],
];

let passed = 0;
let failed = 0;
for (const [index, [name, limitMs, run]] of cases.entries()) {
  const started = Date.now();
  game.stopAt = started + limitMs;
  try {
    await withTimeout(run(), limitMs, name);
    ++passed;
    console.log(`PASS ${index + 1}. ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${index + 1}. ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)\n  ${error.message}`);
    const file = join(options.screenshots, `horde-failed-${index + 1}.png`);
    await page.screenshot({ path: file, timeout: 5000 }).then(() => console.log(`  screenshot ${file}`), () => {});
  }
}
await browser.close();
await served.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
