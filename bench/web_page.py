"""Figures of the page, printed, never asserted: the module's sizes (and gzipped), the time from
navigation to the first screen, and the time a key takes in the page, from its keydown event
to the screen element that shows its effect, and to the next frame after that.

    /usr/bin/python3 bench/web_page.py [build-web/web] [keys]
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from browser import Browser, Site  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Watches the screen element from the start of the document: when it first shows the status
# bar's row with the cursor there, and when each key's screen arrives.
WATCH = """
window.watch = {firstScreen: null, keydowns: [], screens: [], frames: []};
addEventListener('keydown', e => watch.keydowns.push(e.timeStamp), true);
new MutationObserver(() => {
  const screen = document.getElementById('screen');
  if (!screen) return;
  if (watch.firstScreen === null && screen.dataset.cursor === '25,1')
    watch.firstScreen = performance.now();
  if (!watch.observing) {
    watch.observing = true;
    new MutationObserver(() => {
      const now = performance.now();
      if (watch.keydowns.length > watch.screens.length) {
        watch.screens.push(now);
        requestAnimationFrame(() => watch.frames.push(performance.now()));
      }
    }).observe(screen, {attributes: true, attributeFilter: ['data-keys']});
  }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""


def sizes(page_dir):
    total = 0
    for name in ('lorimand.wasm', 'lorimand.js', 'page.js', 'index.html'):
        with open(os.path.join(page_dir, name), 'rb') as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print(f'{name:14} {len(data):7} bytes, {packed:6} gzipped')
    print(f'{"all four":14} {"":13} {total:6} gzipped')


def first_screen(browser, url, runs=10):
    times = []
    for _ in range(runs):
        browser.open(url)
        browser.wait_for(lambda d: d.execute_script('return watch.firstScreen'))
        times.append(browser.driver.execute_script('return watch.firstScreen'))
    print(f'navigation to first screen: {times[0]:.1f} ms the first time, then median '
          f'{statistics.median(times[1:]):.1f} ms over {runs - 1} loads from the cache')


def per_key(browser, url, keys):
    browser.open(url)
    for i in range(keys):
        browser.type([Keys.PAGE_DOWN if i % 40 < 20 else Keys.PAGE_UP])
        browser.wait_for_keys(i + 1)
    browser.wait_for(lambda d: d.execute_script('return watch.frames.length') >= keys)
    watch = browser.driver.execute_script('return watch')
    to_screen = [s - k for k, s in zip(watch['keydowns'], watch['screens'])]
    to_frame = [f - k for k, f in zip(watch['keydowns'], watch['frames'])]
    print(f'keydown to screen element: median {statistics.median(to_screen):.2f} ms, '
          f'90th percentile {sorted(to_screen)[keys * 9 // 10]:.2f} ms over {keys} keys')
    print(f'keydown to the next frame: median {statistics.median(to_frame):.2f} ms')


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else 'build-web/web'
    keys = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    sizes(page_dir)
    with open(os.path.join(page_dir, 'LORIMAND.TXT'), 'rb') as f:
        document = f.read()
    site, browser = Site(page_dir), Browser()
    try:
        browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH})
        url = site.add('bench', document)
        first_screen(browser, url)
        per_key(browser, url, keys)
    finally:
        browser.close()
        site.close()


if __name__ == '__main__':
    main()
