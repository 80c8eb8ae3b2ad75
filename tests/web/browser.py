"""The page in headless Chromium: a static server on 127.0.0.1 for a folder of page copies, each
with a document of its own, and a browser that loads one, types into it and reads it back."""

import functools
import http.server
import os
import shutil
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE_FILES = ('index.html', 'page.js', 'lorimand.js', 'lorimand.wasm')

# Light grey on black (07h) and black on light grey (70h), as the page's style sheet colours
# them; the cells are judged by the colours the browser computes.
TEXT_COLOURS = ('rgb(170, 170, 170)', 'rgb(0, 0, 0)')
STATUS_COLOURS = ('rgb(0, 0, 0)', 'rgb(170, 170, 170)')

# Reads the screen element as the user sees it: its text, the colours of every cell, where the
# cursor's cell is shown; and the program's attributes.
READ_SCREEN = """
const screen = document.getElementById('screen');
const rows = [[]];
let cursor = null;
function background(element) {
  for (let e = element; e; e = e.parentElement) {
    const colour = getComputedStyle(e).backgroundColor;
    if (colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent') return colour;
  }
  return 'none';
}
const walker = document.createTreeWalker(screen, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const parent = node.parentElement;
  const colours = [getComputedStyle(parent).color, background(parent)];
  const isCursor = parent.classList.contains('cursor') &&
    getComputedStyle(parent).animationName !== 'none';
  for (const glyph of node.data) {
    if (glyph === '\\n') { rows.push([]); continue; }
    if (isCursor) cursor = [rows.length, rows[rows.length - 1].length + 1];
    rows[rows.length - 1].push(colours);
  }
}
return {
  text: screen.textContent,
  colours: rows,
  shownCursor: cursor,
  elements: [...screen.querySelectorAll('*')].map(e => e.tagName),
  dataCursor: screen.dataset.cursor,
  keys: screen.dataset.keys,
  exit: screen.dataset.exit,
  // What the program wrote, and apart from it the page's own words about its end.
  output: [...document.getElementById('output').childNodes]
    .filter(n => n.nodeType === Node.TEXT_NODE).map(n => n.data).join(''),
  note: [...document.querySelectorAll('#output .note')].map(n => n.textContent).join('\\n'),
};
"""


def chromium_options(profile, width=1200, height=800):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    # Chromium refuses to run as root inside its sandbox.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    for argument in ('--headless=new', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--no-first-run',
                     '--disable-quic', '--disable-gpu', '--disable-dev-shm-usage',
                     f'--window-size={width},{height}', f'--user-data-dir={profile}'):
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return options


def emulate_phone(driver, width=390, height=844, scale=2):
    """The page as a phone shows it: its size and scale, touch for a pointer."""
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {
        'enabled': True, 'maxTouchPoints': 5})


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves quietly, keeping the method and path of every request in `requests`."""

    def __init__(self, *args, requests, **kwargs):
        self.requests = requests
        super().__init__(*args, **kwargs)

    def log_request(self, code='-', size='-'):
        self.requests.append((self.command, self.path))

    def log_message(self, *args):
        pass


class Site:
    """A folder served on 127.0.0.1 at a free port: one copy of the page per case."""

    def __init__(self, page_dir):
        self.page_dir = page_dir
        self.root = tempfile.mkdtemp(prefix='lorimand-web-')
        self.requests = []
        handler = functools.partial(_QuietHandler, directory=self.root, requests=self.requests)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def add(self, name, document, without=()):
        """A copy of the page in the folder `name`, with the document (None: none at all),
        and without the page's files named in `without`."""
        folder = os.path.join(self.root, name)
        os.makedirs(folder)
        for file in PAGE_FILES:
            if file not in without:
                shutil.copy(os.path.join(self.page_dir, file), folder)
        if document is not None:
            with open(os.path.join(folder, 'LORIMAND.TXT'), 'wb') as f:
                f.write(document)
        return f'http://127.0.0.1:{self.server.server_port}/{name}/'

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.root, ignore_errors=True)


class Browser:
    def __init__(self, width=1200, height=800):
        self.profile = tempfile.mkdtemp(prefix='lorimand-chromium-')
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'),
                                       options=chromium_options(self.profile, width, height))

    def open(self, url):
        """Loads the page and waits for its first screen, when the program takes keys."""
        self.driver.get(url)
        self.wait_for(lambda d: d.execute_script(
            "const s = document.getElementById('screen');"
            "return s.dataset.cursor !== undefined || s.dataset.exit !== undefined;"))

    def wait_for(self, condition, timeout=10):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.01).until(condition)

    def type(self, events):
        """Key events: a Selenium key or character, or ('ctrl', letter)."""
        actions = ActionChains(self.driver)
        for event in events:
            if isinstance(event, tuple):
                actions.key_down(Keys.CONTROL).send_keys(event[1]).key_up(Keys.CONTROL)
            else:
                actions.send_keys(event)
        actions.perform()

    def wait_for_keys(self, count):
        self.wait_for(lambda d: d.find_element('id', 'screen').get_attribute('data-keys') ==
                      str(count))

    def wait_for_note(self):
        """Waits for the page's own words in the output element, and gives them."""
        return self.wait_for(lambda d: d.execute_script(
            "return [...document.querySelectorAll('#output .note')]"
            ".map(n => n.textContent).join('\\n');"))

    def wait_for_exit(self):
        self.wait_for(lambda d: d.find_element('id', 'screen').get_attribute('data-exit'))

    def screen(self):
        return self.driver.execute_script(READ_SCREEN)

    def errors(self):
        """What the page's scripts logged as errors since the last call (a missing document's
        404 is the network's, not theirs)."""
        return [entry['message'] for entry in self.driver.get_log('browser')
                if entry['level'] == 'SEVERE' and entry.get('source') != 'network']

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def attribute_rows(colours):
    """The page's colours as the expect files write attributes: '.' 07h, '#' 70h."""
    marks = {TEXT_COLOURS: '.', STATUS_COLOURS: '#'}
    return [''.join(marks.get(tuple(cell), '?') for cell in row) for row in colours]


class PageTestCase(unittest.TestCase):
    """Tests that share a server and a browser of their class's own; `phone` makes it a
    phone's. Each page they open is a folder of its own on the server."""

    phone = False
    folders = 0

    @classmethod
    def setUpClass(cls):
        cls.site = Site(os.environ['LORIMAND_PAGE_DIR'])
        cls.browser = Browser()
        if cls.phone:
            emulate_phone(cls.browser.driver)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def folder(self, document, without=()):
        """A new copy of the page with the document, as in Site.add: its address."""
        PageTestCase.folders += 1
        return self.site.add(f'page{PageTestCase.folders}', document, without)
