// Turns the linked web build into the page as it is hosted:
//   node web/pack.mjs --linked FOLDER --icons FOLDER --out FOLDER
// - the script, the WebAssembly and the data file get names that carry their content's hash, so a
//   server may let browsers keep them for a year, and the page names them;
// - a web app manifest and the home-screen icons make the page installable;
// - a service worker (sw.js) keeps every file of this build in one cache named after the build, so
//   the game starts without a network and a new build replaces the old one as a whole;
// - every file that compresses gets .br and .gz twins for servers that send them as they are.
// The output folder is emptied first: no file of an older build is left to be served.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const hashedSources = ['index.js', 'index.wasm', 'index.data'];
const icons = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
// Formats that are compressed already gain nothing from a twin.
const compressible = /\.(html|js|mjs|wasm|data|json|webmanifest|css|svg|txt)$/;

export const themeColour = '#000000';

function hashOf(bytes) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, 16);
}

export function hashedName(name, bytes) {
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
}

function manifest() {
  return {
    name: 'Horde',
    short_name: 'Horde',
    description: '僵尸大军：用手指画出僵尸，攻下士兵的阵地。',
    lang: 'zh-CN',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: '#000000',
    theme_color: themeColour,
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
}

function needFile(folder, name) {
  const path = join(folder, name);
  if (!existsSync(path)) throw new Error(`pack: ${path} is missing (build the web target first)`);
  return readFileSync(path);
}

function writeTwins(folder, name, bytes) {
  if (!compressible.test(name)) return;
  const brotli = brotliCompressSync(bytes, {
    params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gzip = gzipSync(bytes, { level: 9 });
  if (brotli.length < bytes.length) writeFileSync(join(folder, `${name}.br`), brotli);
  if (gzip.length < bytes.length) writeFileSync(join(folder, `${name}.gz`), gzip);
}

// Packs `linked` (emscripten's index.html, .js, .wasm, .data) and `iconFolder` into `out`.
// Returns { version, files, cached }: the names the page is made of, and those its worker keeps.
export function packPage({ linked, iconFolder, out }) {
  const written = new Map();
  const names = {};
  for (const source of hashedSources) {
    const bytes = needFile(linked, source);
    names[source] = hashedName(source, bytes);
    written.set(names[source], bytes);
  }
  for (const icon of icons) written.set(icon, needFile(iconFolder, icon));
  written.set('manifest.webmanifest', Buffer.from(`${JSON.stringify(manifest(), null, 2)}\n`));

  const html = needFile(linked, 'index.html').toString('utf8');
  const scriptTag = '<script async type="text/javascript" src="index.js"></script>';
  const filesMark = '<!-- horde:files -->';
  if (!html.includes(scriptTag) || !html.includes(filesMark)) {
    throw new Error(`pack: ${join(linked, 'index.html')} lacks the game's script tag or the ${filesMark} mark`);
  }
  // The build's version covers every byte the page is made of, the page itself included.
  const version = hashOf(Buffer.concat([Buffer.from(html), ...[...written.values()]]));
  const files = { wasm: names['index.wasm'], data: names['index.data'], version };
  const page = html
    .replace(filesMark, `<script>window.hordeBuild = ${JSON.stringify(files)};</script>`)
    .replace(scriptTag, `<script async type="text/javascript" src="${names['index.js']}"></script>`);
  written.set('index.html', Buffer.from(page));

  // What the game needs to start; the large icons are fetched by the browser when it installs the page.
  const cached = ['index.html', ...[...written.keys()].filter((name) => name !== 'index.html' && !name.endsWith('-512.png'))];
  const worker = readFileSync(join(here, 'sw.js'), 'utf8')
    .replace("'__HORDE_VERSION__'", JSON.stringify(version))
    .replace("['__HORDE_FILES__']", JSON.stringify(cached));
  if (worker.includes('__HORDE_')) throw new Error('pack: web/sw.js lost one of its __HORDE_ marks');
  written.set('sw.js', Buffer.from(worker));

  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  for (const [name, bytes] of written) {
    writeFileSync(join(out, name), bytes);
    writeTwins(out, name, bytes);
  }
  return { version, files: [...written.keys()].sort(), cached };
}

function parseArguments(args) {
  const options = {};
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (!['--linked', '--icons', '--out'].includes(name)) throw new Error(`pack: unknown option "${name}"`);
    if (value === undefined) throw new Error(`pack: ${name} needs a value`);
    options[name.slice(2)] = resolve(value);
  }
  for (const name of ['linked', 'icons', 'out']) {
    if (!options[name]) throw new Error(`pack: --${name} is required (--linked FOLDER --icons FOLDER --out FOLDER)`);
  }
  return options;
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  try {
    const options = parseArguments(process.argv.slice(2));
    const { version, files } = packPage({ linked: options.linked, iconFolder: options.icons, out: options.out });
    const sizes = readdirSync(options.out).length;
    console.log(`pack: build ${version}, ${files.length} files (${sizes} with their compressed twins) in ${options.out}`);
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}
