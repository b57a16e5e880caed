// A served site and a headless Chromium driven through ChromeDriver's WebDriver protocol, plain
// HTTP with JSON, so that no driver library is needed. Shared by the page test and the page's
// figures.
//   const browser = await openBrowser(siteDir);   // serves siteDir on 127.0.0.1
//   await browser.go(browser.url('index.html'));
//   await browser.run('return document.title');
//   await browser.close();
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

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

// The flags ChromeDriver gives a browser it starts itself (no throttling of timers or hidden pages,
// every navigation carried out), and headless with no sandbox, as root in a container needs.
const automationFlags = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
  '--no-default-browser-check', '--enable-automation', '--test-type=webdriver', '--allow-pre-commit-input',
  '--disable-background-networking', '--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows', '--disable-client-side-phishing-detection',
  '--disable-default-apps', '--disable-hang-monitor', '--disable-popup-blocking',
  '--disable-prompt-on-repost', '--disable-sync', '--password-store=basic', '--use-mock-keychain',
  '--no-service-autorun', '--disable-features=IgnoreDuplicateNavs,Prewarm',
];

export async function openBrowser(siteDir, { width = 1200, height = 900 } = {}) {
  const serverPort = await freePort();
  const server = await startChild('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                              '--directory', siteDir, String(serverPort)],
                                  (text) => text.includes('Serving HTTP'), 'python3 -m http.server');
  // Chromium is started here, listening for DevTools on 127.0.0.1, and ChromeDriver attaches to it
  // by that address: left to start the browser itself, ChromeDriver reaches it through the name
  // "localhost", which a machine without /etc/hosts cannot resolve.
  const profile = mkdtempSync(join(tmpdir(), 'quorvane-chromium-'));
  const children = [server];
  // Ends the children and, once the browser has let go of it, removes its profile.
  const stopAll = async () => {
    await Promise.all(children.map((child) => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    })));
    // The browser's helpers may still be finishing their writes for a moment after it ends. A
    // profile they keep writing into past that is left in the temporary folder: it is no fault of
    // the page under test.
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 40, retryDelay: 100 });
    } catch (error) {
      process.stderr.write(`left the browser's profile ${profile}: ${error.code ?? error.message}\n`);
    }
  };
  let devtools;
  let base;
  try {
    const browserChild = await startChild('/usr/bin/chromium',
                                          [...automationFlags, '--remote-debugging-port=0',
                                           `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
                                           'about:blank'],
                                          (text) => {
                                            const port = /DevTools listening on ws:\/\/[^/]+:(\d+)\//.exec(text);
                                            if (port) devtools = `127.0.0.1:${port[1]}`;
                                            return port !== null;
                                          },
                                          'chromium');
    children.push(browserChild);
    const driverPort = await freePort();
    const driver = await startChild('chromedriver', [`--port=${driverPort}`],
                                    (text) => text.includes('started successfully'), 'chromedriver');
    children.push(driver);
    base = `http://127.0.0.1:${driverPort}`;
  } catch (error) {
    await stopAll();
    throw error;
  }

  async function call(method, path, body) {
    const response = await fetch(base + path, { method, body: body === undefined ? undefined : JSON.stringify(body) });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${reply.value?.message ?? response.status}`);
    return reply.value;
  }

  let session;
  try {
    session = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'chrome',
          'goog:chromeOptions': { debuggerAddress: devtools },
          'goog:loggingPrefs': { browser: 'ALL' },
        },
      },
    });
  } catch (error) {
    await stopAll();
    throw error;
  }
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
    // Asks the browser to close, so that it finishes with its profile, then ends the rest.
    async close() {
      try {
        await call('POST', `${s}/goog/cdp/execute`, { cmd: 'Browser.close', params: {} }).catch(() => {});
        await call('DELETE', s).catch(() => {});
      } finally {
        await stopAll();
      }
    },
  };
}
