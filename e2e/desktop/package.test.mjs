// The Debian package places the program, its icons and the desktop entry, and once its
// install step has run the desktop resolves "nestwick" links to the program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));

test('the Debian package registers the nestwick link handler', () => {
  execFileSync('cpack', ['-G', 'DEB'], { cwd: buildDir, stdio: 'ignore' });
  const deb = readdirSync(buildDir).find((name) => /^nestwick-desktop_.*\.deb$/.test(name));
  assert.ok(deb, 'a package was built');
  const root = mkdtempSync(join(tmpdir(), 'nestwick-package-'));
  try {
    execFileSync('dpkg-deb', ['-x', join(buildDir, deb), root]);
    const control = execFileSync('dpkg-deb', ['-I', join(buildDir, deb)], { encoding: 'utf8' });
    assert.match(control, /postinst/);
    assert.match(control, /Depends:.*libwebkit2gtk-4\.1-0/);

    const entry = readFileSync(join(root, 'usr/share/applications/nestwick-desktop.desktop'), 'utf8');
    assert.match(entry, /^MimeType=x-scheme-handler\/nestwick;$/m);
    assert.match(entry, /^Exec=nestwick-desktop %u$/m);
    for (const size of ['32x32', '128x128', '256x256']) {
      readFileSync(join(root, `usr/share/icons/hicolor/${size}/apps/nestwick-desktop.png`));
    }

    // What the package's install step does, on the unpacked tree.
    execFileSync('update-desktop-database', [join(root, 'usr/share/applications')]);
    const empty = join(root, 'empty');
    mkdirSync(empty);
    const answer = execFileSync('gio', ['mime', 'x-scheme-handler/nestwick'], {
      encoding: 'utf8',
      env: {
        ...process.env, PATH: `${join(root, 'usr/bin')}:${process.env.PATH}`, XDG_DATA_DIRS: join(root, 'usr/share'),
        XDG_DATA_HOME: empty, XDG_CONFIG_HOME: empty, XDG_CONFIG_DIRS: empty,
      },
    });
    assert.match(answer, /Default application for .x-scheme-handler\/nestwick.: nestwick-desktop\.desktop/);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
