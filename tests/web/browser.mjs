// A served site and a headless Chromium driven through ChromeDriver's WebDriver protocol, plain
// HTTP with JSON, so that no driver library is needed. Shared by the page test and the page's
// figures.
//   const browser = await openBrowser(siteDir);   // serves siteDir on 127.0.0.1
//   await browser.go(browser.url('index.html'));
//   await browser.run('return document.title');
//   await browser.close();
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { writeFileSync } from 'node:fs';

// A port that is free now, on 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts a child and waits until `ready(output)` holds for what it printed so far.
function startChild(command, args, ready, what) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start: ${output}`)), 20000);
    const watch = (chunk) => {
      output += chunk;
      if (ready(output)) {
        clearTimeout(timer);
        resolve(child);
      }
    };
    child.stdout.on('data', watch);
    child.stderr.on('data', watch);
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited with ${code}: ${output}`));
    });
  });
}

// WebDriver's key codes for the keys the tests press.
export const Keys = {
  tab: '\uE004',
  enter: '\uE007',
  space: '\uE00D',
  shift: '\uE008',
  backspace: '\uE003',
  left: '\uE012',
  up: '\uE013',
  right: '\uE014',
  down: '\uE015',
  end: '\uE010',
  home: '\uE011',
};

export async function openBrowser(siteDir, { width = 1200, height = 900 } = {}) {
  const serverPort = await freePort();
  const server = await startChild('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                              '--directory', siteDir, String(serverPort)],
                                  (text) => text.includes('Serving HTTP'), 'python3 -m http.server');
  const driverPort = await freePort();
  let driver;
  try {
    driver = await startChild('chromedriver', [`--port=${driverPort}`],
                              (text) => text.includes('started successfully'), 'chromedriver');
  } catch (error) {
    server.kill();
    throw error;
  }
  const base = `http://127.0.0.1:${driverPort}`;

  async function call(method, path, body) {
    const response = await fetch(base + path, { method, body: body === undefined ? undefined : JSON.stringify(body) });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${reply.value?.message ?? response.status}`);
    return reply.value;
  }

  // ChromeDriver is asked to end, so that it ends its browser too; killed only if it does not.
  const stopChildren = async () => {
    server.kill();
    const ended = new Promise((resolve) => driver.once('exit', resolve));
    await fetch(`${base}/shutdown`).catch(() => {});
    if (await Promise.race([ended.then(() => true), sleep(5000).then(() => false)]) === false) driver.kill();
  };
  const session = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        browserName: 'chrome',
        'goog:chromeOptions': {
          binary: '/usr/bin/chromium',
          args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                 `--window-size=${width},${height}`],
        },
        'goog:loggingPrefs': { browser: 'ALL' },
      },
    },
  }).catch(async (error) => {
    await stopChildren();
    throw error;
  });
  const s = `/session/${session.sessionId}`;
  const elementOf = (reply) => Object.values(reply)[0];

  return {
    url: (file = '') => `http://127.0.0.1:${serverPort}/${file}`,
    go: (url) => call('POST', `${s}/url`, { url }),
    reload: () => call('POST', `${s}/refresh`, {}),
    run: (script, ...args) => call('POST', `${s}/execute/sync`, { script, args }),
    runAsync: (script, ...args) => call('POST', `${s}/execute/async`, { script, args }),
    find: async (css) => elementOf(await call('POST', `${s}/element`, { using: 'css selector', value: css })),
    click: (element) => call('POST', `${s}/element/${element}/click`, {}),
    clear: (element) => call('POST', `${s}/element/${element}/clear`, {}),
    type: (element, text) => call('POST', `${s}/element/${element}/value`, { text }),
    // Key presses sent to whatever has the focus, as a person at the keyboard would.
    async press(...keys) {
      const actions = [];
      for (const key of keys) {
        const parts = Array.isArray(key) ? key : [key];
        for (const part of parts) actions.push({ type: 'keyDown', value: part });
        for (const part of [...parts].reverse()) actions.push({ type: 'keyUp', value: part });
      }
      await call('POST', `${s}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
      await call('DELETE', `${s}/actions`);
    },
    setWindow: (w, h) => call('POST', `${s}/window/rect`, { width: w, height: h }),
    cdp: (cmd, params = {}) => call('POST', `${s}/goog/cdp/execute`, { cmd, params }),
    // The console's entries since the last call: [{level, message}].
    console: () => call('POST', `${s}/se/log`, { type: 'browser' }),
    async screenshot(file) {
      writeFileSync(file, Buffer.from(await call('GET', `${s}/screenshot`), 'base64'));
    },
    // Waits until `script` returns something truthy, and returns it.
    async until(script, what, timeoutMs = 5000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const value = await call('POST', `${s}/execute/sync`, { script, args: [] });
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await sleep(20);
      }
    },
    async close() {
      try {
        await call('DELETE', s);
      } finally {
        await stopChildren();
      }
    },
  };
}
