// Drives the game page as a player: real touches through the DevTools protocol, the page's
// command API for reading the game, and waits bounded in time.

export const ReferenceWidth = 720;
export const ReferenceHeight = 1280;

// Centres of the buttons in the reference screen, from the game scene's layout; used only while
// the state carries no "rect" for a UI object.
const LayoutCentres = {
  PlayButton: [360, 1090],
  SettingsButton: [660, 50],
  SoundToggle: [510, 490],
  VibrationToggle: [510, 610],
  SettingsBackButton: [360, 940],
  ContinueButton: [360, 1040],
  RestartButton: [530, 50],
  MeleeButton: [150, 1180],
  RangeButton: [360, 1180],
  MutantButton: [570, 1180],
  ExitContinueButton: [360, 640],
  ExitButton: [360, 790],
};

// A row of zombies is drawn this far before the nearest soldier, as the autoplayer does.
const LineAhead = 3.5;
const PointSpacing = 1.2;
const PointsPerRow = 7;
const RowStartX = -3.6;
// Longer than the game's delay between two spawns of a held drag.
const SecondsPerPoint = 0.2;
// Longer than a panel of the game takes to slide in.
const SettleMs = 1200;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export class PageDriver {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    // A case that ran out of time stops at its next command or touch instead of playing on
    // into the next case.
    this.stopAt = Infinity;
  }

  checkTime() {
    if (Date.now() > this.stopAt) throw new Error('the case ran out of time');
  }

  // One command's answer; throws with the game's error when it answers ok:false.
  async command(command) {
    this.checkTime();
    const answer = await this.page.evaluate((c) => window.hordeCommand(c), command);
    if (!answer || answer.ok !== true) {
      throw new Error(`${JSON.stringify(command)} answered ${JSON.stringify(answer)}`);
    }
    return answer;
  }

  state() {
    return this.command({ do: 'state' });
  }

  // Frames the game has run so far.
  async frames() {
    const stats = await this.command({ do: 'frameStats' });
    if (!Number.isInteger(stats.frames)) {
      throw new Error(`frameStats answered no whole "frames": ${JSON.stringify(stats)}`);
    }
    return stats.frames;
  }

  async waitFrames(count, timeoutMs = 5000) {
    const start = await this.frames();
    await this.until(async () => (await this.frames()) >= start + count, `${count} frames`, timeoutMs, 16);
  }

  // Polls `test` until it answers something truthy, which it returns; throws naming `what` after
  // `timeoutMs`.
  async until(test, what, timeoutMs, everyMs = 100) {
    const deadline = Date.now() + timeoutMs;
    let last;
    for (;;) {
      last = await test();
      if (last) return last;
      if (Date.now() > deadline) throw new Error(`no ${what} within ${timeoutMs / 1000} s`);
      await sleep(everyMs);
    }
  }

  untilState(test, what, timeoutMs) {
    return this.until(async () => {
      const state = await this.state();
      return test(state) ? state : null;
    }, what, timeoutMs);
  }

  // The game area inside the canvas, in CSS pixels: the whole canvas for a portrait shape from 9:16
  // to 9:22, else the largest centred area of the nearer of the two. Script points are those of the
  // reference width scaled into the area's width.
  async gameArea() {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const width = Math.min(box.width, (box.height * 9) / 16);
    const height = Math.min(box.height, (width * 22) / 9);
    return {
      scale: width / ReferenceWidth,
      left: box.left + (box.width - width) / 2,
      top: box.top + (box.height - height) / 2,
      width,
      height,
    };
  }

  async toPage([x, y]) {
    const area = await this.gameArea();
    return { x: area.left + x * area.scale, y: area.top + y * area.scale };
  }

  touch(type, point) {
    this.checkTime();
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ ...point, id: 1 }] : [] });
  }

  async tap(reference) {
    const at = await this.toPage(reference);
    await this.touch('touchStart', at);
    await this.waitFrames(2);
    await this.touch('touchEnd');
    // No frames are awaited after the release: the press may close the game.
    await sleep(50);
  }

  // A finger that goes down at the first point and moves through the others, about `seconds`
  // between the first and the last.
  async drag(references, seconds) {
    const points = [];
    for (const reference of references) points.push(await this.toPage(reference));
    const stepMs = 40;
    const legs = Math.max(1, points.length - 1);
    const stepsPerLeg = Math.max(1, Math.round((seconds * 1000) / legs / stepMs));
    await this.touch('touchStart', points[0]);
    await sleep(stepMs);
    for (let leg = 0; leg < legs; ++leg) {
      const from = points[leg];
      const to = points[Math.min(leg + 1, points.length - 1)];
      for (let step = 1; step <= stepsPerLeg; ++step) {
        const t = step / stepsPerLeg;
        await this.touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
        await sleep(stepMs);
      }
    }
    await this.touch('touchEnd');
  }

  // The reference-screen centre of a UI object: its rect when the state has one, else the layout.
  centre(state, name) {
    const rect = state.ui?.[name]?.rect;
    if (Array.isArray(rect) && rect.length === 4) return [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
    if (rect && typeof rect === 'object') return [rect.x + rect.width / 2, rect.y + rect.height / 2];
    const centre = LayoutCentres[name];
    if (!centre) throw new Error(`no place known for UI object ${name}`);
    return centre;
  }

  // Taps a button once it shows, can be pressed and has stopped sliding in: it has been ready for
  // longer than a panel takes to slide, and its rect (where the state has one) stands still.
  async tapObject(name, timeoutMs = 15000) {
    let previous = null;
    let readySince = null;
    const state = await this.untilState((s) => {
      const ui = s.ui?.[name];
      if (!ui?.active || ui.interactable === false) {
        readySince = null;
        return false;
      }
      readySince ??= Date.now();
      // A panel's sequence may pause between its moves: a rect that stands still between two looks
      // counts only once the panel has had the time to finish.
      if (Date.now() - readySince < SettleMs) return false;
      if (!ui.rect) return true;
      const here = JSON.stringify(ui.rect);
      const still = here === previous;
      previous = here;
      return still;
    }, `${name} ready to press`, timeoutMs);
    await this.tap(this.centre(state, name));
  }

  // Screen points of `count` spawns in rows before the nearest soldier; none without soldiers.
  async rowsBeforeSoldiers(state, count) {
    const depths = (state.soldiers ?? []).map((s) => s.position[2]);
    if (depths.length === 0) return [];
    const front = Math.min(...depths);
    const points = [];
    for (let i = 0; i < count; ++i) {
      const row = Math.floor(i / PointsPerRow);
      const column = i % PointsPerRow;
      const world = [RowStartX + PointSpacing * column, 0, front - LineAhead - PointSpacing * row];
      points.push((await this.command({ do: 'project', world })).screen);
    }
    return points;
  }

  // Draws up to `count` zombies in rows before the soldiers; false when there is nowhere to draw.
  async drawRows(state, count) {
    const points = await this.rowsBeforeSoldiers(state, count);
    if (points.length === 0) return false;
    await this.drag(points, Math.max(1, SecondsPerPoint * points.length));
    return true;
  }

  // Waits until the level can take a drag: soldiers in place, drawing on, time running.
  untilDrawing(timeoutMs = 30000) {
    return this.untilState(
      (s) => s.drawingEnabled === true && s.timeScale > 0 && (s.soldiers ?? []).length > 0,
      'battlefield ready to draw on', timeoutMs);
  }

  // From wherever the game is (a level, its result, a dialog) back to the main menu. A button
  // that goes away before it is pressed (a scene on its way out) is looked at again.
  async toMainMenu(timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const s = await this.state();
      const shown = (name) => s.ui?.[name]?.active === true;
      const pressable = (name) => shown(name) && s.ui[name].interactable !== false;
      if (shown('MainMenu') && !shown('ExitDialog') && !shown('SettingsPanel')) return s;
      const next = shown('ExitDialog') ? 'ExitContinueButton'
        : shown('SettingsPanel') ? 'SettingsBackButton'
          : shown('ResultPanel') ? 'ContinueButton'
            : pressable('RestartButton') ? 'RestartButton' : null;
      if (next) await this.tapObject(next, 5000).catch(() => {});
      await sleep(250);
    }
    throw new Error(`the main menu did not show within ${timeoutMs / 1000} s`);
  }

  // From the main menu into a level that takes drags.
  async startLevel() {
    await this.toMainMenu();
    await this.tapObject('PlayButton');
    await this.untilState((s) => s.ui?.GameplayMenu?.active === true, 'GameplayMenu', 20000);
    return this.untilDrawing();
  }
}

// Whether a PNG shows a picture: decoded by the browser in a page of its own, quantised to 16
// levels a channel; a blank or single-colour image fails.
export async function describePicture(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (dataUrl) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      const total = pixels.length / 4;
      return { width: image.width, height: image.height, colours: counts.size, dominant: Math.max(...counts.values()) / total };
    }, `data:image/png;base64,${png.toString('base64')}`);
  } finally {
    await page.close();
  }
}

// How much of each edge of a screenshot is black, the colour of the bars beside the game area:
// the share of black pixels in the outermost rows and columns, 0 to 1.
export async function blackEdges(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (dataUrl) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const share = (x, y, width, height) => {
        const pixels = context.getImageData(x, y, width, height).data;
        let black = 0;
        for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 24) ++black;
        return black / (pixels.length / 4);
      };
      const w = image.width;
      const h = image.height;
      return { top: share(0, 0, w, 2), bottom: share(0, h - 2, w, 2), left: share(0, 0, 2, h), right: share(w - 2, 0, 2, h) };
    }, `data:image/png;base64,${png.toString('base64')}`);
  } finally {
    await page.close();
  }
}
