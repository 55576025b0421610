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
