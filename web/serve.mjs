// Serves the web build to a browser: static files, GET and HEAD only, nothing outside the folder.
// A file with a .br or .gz twin beside it is sent as that twin to a browser that takes the encoding;
// every answer carries a strong ETag (a 304 when the browser has it already), and names that carry
// their content's hash may be kept for a year while the rest is checked on each use.
//   node web/serve.mjs [--dir FOLDER] [--port N] [--host ADDRESS]
// Listens on 127.0.0.1 unless another address is asked for (0.0.0.0 lets a phone on the same
// network open the page).
import { createHash } from 'node:crypto';
import { createReadStream } from 'node:fs';
import { readFile, realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { dirname, extname, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const defaultDir = resolve(here, '..', 'build', 'web', 'web');

export const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
};

function isInside(root, path) {
  return path === root || path.startsWith(root.endsWith(sep) ? root : root + sep);
}

// The file a request path names inside `root` (an index.html for a folder), or an HTTP status.
async function locate(root, rawUrl) {
  const pathname = (rawUrl ?? '/').split(/[?#]/, 1)[0];
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    return { status: 400, reason: 'malformed percent-encoding' };
  }
  if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) {
    return { status: 400, reason: 'bad path' };
  }
  let path = resolve(root, '.' + decoded);
  if (!isInside(root, path)) {
    return { status: 403, reason: 'outside the served folder' };
  }
  try {
    let info = await stat(path);
    if (info.isDirectory()) {
      path = resolve(path, 'index.html');
      info = await stat(path);
    }
    // A link inside the folder must not lead out of it.
    const real = await realpath(path);
    if (!isInside(root, real)) {
      return { status: 403, reason: 'outside the served folder' };
    }
    if (!info.isFile()) {
      return { status: 404, reason: 'not found' };
    }
    return { status: 200, path: real, size: info.size };
  } catch {
    return { status: 404, reason: 'not found' };
  }
}

function refuse(response, status, reason, extraHeaders = {}) {
  const body = `${status} ${reason}\n`;
  response.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    ...extraHeaders,
  });
  response.end(body);
}

// Encodings a request accepts, by the Accept-Encoding header ("q=0" refuses one).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...parameters] = part.toLowerCase().split(';').map((piece) => piece.trim());
    const q = parameters.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// Names such as index.0123456789abcdef.wasm change whenever their content does.
export function isContentHashed(path) {
  return /\.[0-9a-f]{16}\.[a-z0-9]+$/.test(path);
}

const twins = [
  { encoding: 'br', suffix: '.br' },
  { encoding: 'gzip', suffix: '.gz' },
];

async function fileSize(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Strong validators from the bytes, computed once per version of a file.
const tags = new Map();
async function entityTag(path, info) {
  const key = `${path}\0${info.size}\0${info.mtimeMs}`;
  let tag = tags.get(key);
  if (!tag) {
    tag = `"${createHash('sha256').update(await readFile(path)).digest('base64url').slice(0, 27)}"`;
    tags.set(key, tag);
  }
  return tag;
}

function matchesTag(header, tag) {
  if (!header) return false;
  return header.split(',').some((candidate) => {
    const value = candidate.trim();
    return value === '*' || value === tag || value === `W/${tag}`;
  });
}

async function handle(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    refuse(response, 405, 'method not allowed', { Allow: 'GET, HEAD' });
    return;
  }
  const found = await locate(root, request.url);
  if (found.status !== 200) {
    refuse(response, found.status, found.reason);
    return;
  }
  // The twins lie beside the file itself, so they are inside the folder as it is.
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  let sent = { path: found.path, info: await stat(found.path), encoding: null };
  let hasTwins = false;
  for (const twin of twins) {
    const info = await fileSize(found.path + twin.suffix);
    if (!info) continue;
    hasTwins = true;
    if (!sent.encoding && accepted.has(twin.encoding)) sent = { path: found.path + twin.suffix, info, encoding: twin.encoding };
  }
  const headers = {
    'Content-Type': mimeTypes[extname(found.path).toLowerCase()] ?? 'application/octet-stream',
    'Cache-Control': isContentHashed(found.path) ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: await entityTag(sent.path, sent.info),
    'X-Content-Type-Options': 'nosniff',
  };
  if (hasTwins) headers.Vary = 'Accept-Encoding';
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  if (matchesTag(request.headers['if-none-match'], headers.ETag)) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = sent.info.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = createReadStream(sent.path);
  stream.on('error', () => response.destroy());
  stream.pipe(response);
}

// Starts serving `dir`; port 0 picks a free one. Resolves to { server, url, port, close() }.
// Rejects when the folder is missing or the address cannot be bound.
export async function startServer({ dir = defaultDir, port = 8080, host = '127.0.0.1' } = {}) {
  let root;
  try {
    root = await realpath(resolve(dir));
  } catch {
    throw new Error(`serve: the folder ${resolve(dir)} does not exist (build the web target first, or give --dir)`);
  }
  if (!(await stat(root)).isDirectory()) {
    throw new Error(`serve: ${root} is not a folder`);
  }
  const server = createServer((request, response) => {
    handle(root, request, response).catch(() => {
      if (!response.headersSent) refuse(response, 500, 'internal error');
      else response.destroy();
    });
  });
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => {
      server.off('error', failed);
      done();
    });
  });
  const bound = server.address().port;
  const shownHost = host.includes(':') ? `[${host}]` : host;
  return {
    server,
    root,
    port: bound,
    url: `http://${shownHost}:${bound}/`,
    close: () =>
      new Promise((done) => {
        server.close(() => done());
        server.closeAllConnections();
      }),
  };
}

export function parseArguments(args) {
  const options = { dir: defaultDir, port: 8080, host: '127.0.0.1' };
  for (let i = 0; i < args.length; ++i) {
    const name = args[i];
    if (name === '--help' || name === '-h') {
      return { help: true };
    }
    if (!['--dir', '--port', '--host'].includes(name)) {
      throw new Error(`serve: unknown option "${name}" (use --dir FOLDER, --port N, --host ADDRESS)`);
    }
    const value = args[++i];
    if (value === undefined || value.startsWith('--')) {
      throw new Error(`serve: ${name} needs a value`);
    }
    if (name === '--dir') {
      options.dir = value;
    } else if (name === '--port') {
      if (!/^\d+$/.test(value) || Number(value) > 65535) {
        throw new Error(`serve: --port must be a whole number from 0 to 65535, not "${value}"`);
      }
      options.port = Number(value);
    } else {
      if (value.trim() === '') {
        throw new Error('serve: --host needs an address');
      }
      options.host = value;
    }
  }
  return options;
}

// The addresses a phone on the same network can open when listening on every interface.
function reachableUrls(host, port) {
  if (host !== '0.0.0.0' && host !== '::') {
    return [];
  }
  const urls = [];
  for (const entries of Object.values(networkInterfaces())) {
    for (const entry of entries ?? []) {
      if (!entry.internal && (entry.family === 'IPv4' || host === '::')) {
        urls.push(`http://${entry.family === 'IPv6' ? `[${entry.address}]` : entry.address}:${port}/`);
      }
    }
  }
  return urls;
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(error.message);
    process.exit(2);
  }
  if (options.help) {
    console.log('usage: node web/serve.mjs [--dir FOLDER] [--port N] [--host ADDRESS]\n' +
      `  --dir   the web build to serve (default ${defaultDir})\n` +
      '  --port  port to listen on (default 8080, 0 for any free one)\n' +
      '  --host  address to listen on (default 127.0.0.1; 0.0.0.0 to reach it from a phone on the same network)');
    return;
  }
  let served;
  try {
    served = await startServer(options);
  } catch (error) {
    console.error(error.code ? `serve: cannot listen on ${options.host}:${options.port}: ${error.message}` : error.message);
    process.exit(1);
  }
  console.log(`Serving ${served.root}`);
  const others = reachableUrls(options.host, served.port);
  if (others.length > 0) {
    console.log('Open one of these on a device of the same network (anyone on it can reach this server):');
    for (const url of others) console.log(`  ${url}`);
  } else {
    console.log(`Open ${served.url}`);
  }
  const stop = () => served.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  main();
}
