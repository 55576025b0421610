// Where the tests find Chromium: the CHROMIUM setting, else the first on the PATH. Users'
// browsers may be installed elsewhere than Debian's, so the path is never written in.
import { execFileSync } from 'node:child_process';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on the PATH (apt-get install chromium, or set CHROMIUM)');
}

// The flags every test starts Chromium with: WebGL through SwiftShader (there is no GPU in CI),
// nothing fetched but the page, and no sandbox when run as root (as CI runs), which Chromium
// refuses otherwise.
export function chromiumArgs() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Headless Chromium through Playwright's `chromium`, with those flags.
export function launchChromium(chromium) {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs() });
}
