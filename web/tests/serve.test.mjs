// node --test web/tests/serve.test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { parseArguments, startServer } from '../serve.mjs';

// A raw request: the path goes out exactly as written, unlike fetch, which normalises "..".
function send(port, method, path) {
  return new Promise((done, failed) => {
    const outgoing = request({ host: '127.0.0.1', port, method, path }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
    });
    outgoing.on('error', failed);
    outgoing.end();
  });
}

describe('serve', () => {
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
