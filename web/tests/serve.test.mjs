// node --test web/tests/serve.test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

import { acceptedEncodings, parseArguments, startServer } from '../serve.mjs';

// A raw request: the path goes out exactly as written, unlike fetch, which normalises "..".
// No encoding is asked for unless the headers ask.
function send(port, method, path, headers = {}) {
  return new Promise((done, failed) => {
    const outgoing = request({ host: '127.0.0.1', port, method, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const bytes = Buffer.concat(chunks);
        done({ status: response.statusCode, headers: response.headers, bytes, body: bytes.toString() });
      });
    });
    outgoing.on('error', failed);
    outgoing.end();
  });
}

describe('serve', () => {
  const hashed = 'index.0123456789abcdef.wasm';
  const program = Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d]), Buffer.alloc(4000, 7)]);
  let top;
  let served;
  before(async () => {
    // top/outside.txt must stay unreachable from top/site.
    top = mkdtempSync(join(tmpdir(), 'horde-serve-'));
    const site = join(top, 'site');
    mkdirSync(join(site, 'levels'), { recursive: true });
    writeFileSync(join(top, 'outside.txt'), 'not-for-the-browser');
    writeFileSync(join(site, 'index.html'), '<p>page</p>');
    writeFileSync(join(site, 'index.js'), 'var a;');
    writeFileSync(join(site, 'index.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
    writeFileSync(join(site, 'index.data'), 'data');
    writeFileSync(join(site, 'notes.xyz'), 'x');
    writeFileSync(join(site, 'levels', 'index.html'), '<p>levels</p>');
    mkdirSync(join(site, 'empty'));
    symlinkSync(join(top, 'outside.txt'), join(site, 'link-out'));
    symlinkSync(join(site, 'index.js'), join(site, 'link-in.js'));
    writeFileSync(join(site, hashed), program);
    writeFileSync(join(site, `${hashed}.br`), brotliCompressSync(program));
    writeFileSync(join(site, `${hashed}.gz`), gzipSync(program));
    served = await startServer({ dir: site, port: 0 });
  });
  after(async () => {
    await served?.close();
    rmSync(top, { recursive: true, force: true });
  });

  test('listens on the loopback address by default', () => {
    assert.equal(served.server.address().address, '127.0.0.1');
    assert.match(served.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  });

  const cases = [
    // [what, method, path, status, content type or null, body or null]
    ['the page', 'GET', '/', 200, 'text/html; charset=utf-8', '<p>page</p>'],
    ['the page by name', 'GET', '/index.html', 200, 'text/html; charset=utf-8', '<p>page</p>'],
    ['the script', 'GET', '/index.js', 200, 'text/javascript; charset=utf-8', 'var a;'],
    ['the program', 'GET', '/index.wasm', 200, 'application/wasm', null],
    ['the data', 'GET', '/index.data', 200, 'application/octet-stream', 'data'],
    ['an unknown kind of file', 'GET', '/notes.xyz', 200, 'application/octet-stream', 'x'],
    ['a query is ignored', 'GET', '/index.js?v=2#top', 200, 'text/javascript; charset=utf-8', 'var a;'],
    ['a folder serves its index', 'GET', '/levels/', 200, 'text/html; charset=utf-8', '<p>levels</p>'],
    ['a percent-encoded name', 'GET', '/index%2Ejs', 200, 'text/javascript; charset=utf-8', 'var a;'],
    ['a link that stays inside', 'GET', '/link-in.js', 200, 'text/javascript; charset=utf-8', 'var a;'],
    ['a missing file', 'GET', '/missing.js', 404, null, null],
    ['a folder without index', 'GET', '/empty/', 404, null, null],
    ['a climb out', 'GET', '/../outside.txt', 403, null, null],
    ['an encoded climb', 'GET', '/%2e%2e/outside.txt', 403, null, null],
    ['an encoded climb with slashes', 'GET', '/levels/..%2f..%2foutside.txt', 403, null, null],
    ['a link out of the folder', 'GET', '/link-out', 403, null, null],
    ['a backslash', 'GET', '/..%5coutside.txt', 400, null, null],
    ['a NUL byte', 'GET', '/index.js%00.html', 400, null, null],
    ['broken percent-encoding', 'GET', '/%E0%A4%A', 400, null, null],
    ['POST', 'POST', '/', 405, null, null],
    ['PUT', 'PUT', '/index.js', 405, null, null],
  ];
  for (const [what, method, path, status, type, body] of cases) {
    test(`${what}: ${method} ${path} answers ${status}`, async () => {
      const answer = await send(served.port, method, path);
      assert.equal(answer.status, status);
      if (type !== null) assert.equal(answer.headers['content-type'], type);
      if (body !== null) assert.equal(answer.body, body);
      assert.doesNotMatch(answer.body, /not-for-the-browser/);
      if (status === 405) assert.equal(answer.headers.allow, 'GET, HEAD');
    });
  }

  test('HEAD answers the headers of GET without a body', async () => {
    const answer = await send(served.port, 'HEAD', '/index.wasm');
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-type'], 'application/wasm');
    assert.equal(answer.headers['content-length'], '4');
    assert.equal(answer.body, '');
  });

  const encodings = [
    // [what, Accept-Encoding, the encoding sent, how to decode it]
    ['brotli first', 'gzip, deflate, br', 'br', brotliDecompressSync],
    ['gzip only', 'gzip', 'gzip', gunzipSync],
    ['brotli refused by q=0', 'br;q=0, gzip;q=0.8', 'gzip', gunzipSync],
    ['no encoding', undefined, undefined, (bytes) => bytes],
    ['an unknown one', 'zstd', undefined, (bytes) => bytes],
  ];
  for (const [what, accept, encoding, decode] of encodings) {
    test(`a file with compressed twins, ${what}: sends ${encoding ?? 'the file itself'} that decodes to the file`, async () => {
      const answer = await send(served.port, 'GET', `/${hashed}`, accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(answer.status, 200);
      assert.equal(answer.headers['content-encoding'], encoding);
      assert.equal(answer.headers['content-type'], 'application/wasm');
      assert.equal(answer.headers.vary, 'Accept-Encoding');
      assert.equal(Number(answer.headers['content-length']), answer.bytes.length);
      assert.deepEqual(decode(answer.bytes), program);
      if (encoding) assert.ok(answer.bytes.length < program.length, 'the twin is smaller than the file');
    });
  }

  test('strong validators: the same tag answers 304 without a body, another encoding has its own tag', async () => {
    const first = await send(served.port, 'GET', `/${hashed}`, { 'Accept-Encoding': 'br' });
    const tag = first.headers.etag;
    assert.match(tag, /^"[^"]+"$/, 'a strong tag, not W/');
    const again = await send(served.port, 'GET', `/${hashed}`, { 'Accept-Encoding': 'br', 'If-None-Match': tag });
    assert.equal(again.status, 304);
    assert.equal(again.bytes.length, 0);
    assert.equal(again.headers.etag, tag);
    const gzip = await send(served.port, 'GET', `/${hashed}`, { 'Accept-Encoding': 'gzip', 'If-None-Match': tag });
    assert.equal(gzip.status, 200, 'the brotli tag does not validate the gzip bytes');
    assert.notEqual(gzip.headers.etag, tag);
    const page = await send(served.port, 'GET', '/');
    const stale = await send(served.port, 'GET', '/', { 'If-None-Match': '"stale", ' + page.headers.etag });
    assert.equal(stale.status, 304, 'one of a list of tags matches');
    assert.equal((await send(served.port, 'GET', '/', { 'If-None-Match': '"stale"' })).status, 200);
  });

  test('hashed names may be kept for a year, the rest is checked on every use', async () => {
    const kept = await send(served.port, 'GET', `/${hashed}`);
    assert.equal(kept.headers['cache-control'], 'public, max-age=31536000, immutable');
    for (const path of ['/', '/index.js', '/index.wasm']) {
      const answer = await send(served.port, 'GET', path);
      assert.equal(answer.headers['cache-control'], 'no-cache', path);
      assert.ok(answer.headers.etag, `${path} has a tag`);
      assert.equal(answer.headers.vary, undefined, `${path} has no twins, so no Vary`);
    }
  });

  test('Accept-Encoding is read with its weights', () => {
    assert.deepEqual([...acceptedEncodings('gzip, br;q=0, deflate;q=0.5')], ['gzip', 'deflate']);
    assert.deepEqual([...acceptedEncodings(undefined)], []);
    assert.deepEqual([...acceptedEncodings(' BR ;q=1.0')], ['br']);
  });

  test('a missing folder is refused by name', async () => {
    const missing = join(top, 'no-such-build');
    await assert.rejects(startServer({ dir: missing, port: 0 }), (error) => error.message.includes(missing));
  });

  test('a file given as the folder is refused', async () => {
    await assert.rejects(startServer({ dir: join(top, 'outside.txt'), port: 0 }), /is not a folder/);
  });
});

describe('serve command line', () => {
  const accepted = [
    [[], { port: 8080, host: '127.0.0.1' }],
    [['--port', '0'], { port: 0 }],
    [['--port', '65535', '--host', '0.0.0.0', '--dir', 'out'], { port: 65535, host: '0.0.0.0', dir: 'out' }],
  ];
  for (const [args, expected] of accepted) {
    test(`accepts ${JSON.stringify(args)}`, () => {
      const options = parseArguments(args);
      for (const [key, value] of Object.entries(expected)) assert.equal(options[key], value);
    });
  }

  const refused = [
    [['--port', '65536'], /--port must be a whole number from 0 to 65535, not "65536"/],
    [['--port', '-1'], /--port must be/],
    [['--port', '80x'], /--port must be/],
    [['--port'], /--port needs a value/],
    [['--dir', '--port', '1'], /--dir needs a value/],
    [['--host', ' '], /--host needs an address/],
    [['--verbose'], /unknown option "--verbose"/],
  ];
  for (const [args, message] of refused) {
    test(`refuses ${JSON.stringify(args)}`, () => {
      assert.throws(() => parseArguments(args), message);
    });
  }
});
