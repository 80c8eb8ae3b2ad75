"""How the page starts and ends: every failure said in words, the ending that offers a new
start, and a document of one's own, picked or dropped, that never leaves the browser."""

import os
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

from browser import PageTestCase

THREE_LINES = b'Zeile eins\r\nStra\xe1e zwei\r\nZeile drei\r\n'
OWN = b'Eigene Zeile\r\nzweite Zeile\r\n'
TOO_LONG = ' Angegebene Datei ist zu lang (>50000 Zeichen)'

# What the page shows as the reader sees it: the output element's rendered text, whether the
# restart control is shown.
SHOWN = """
const output = document.getElementById('output');
return {text: output.innerText.trim(),
        restart: document.getElementById('restart').offsetParent !== null};
"""


def row(seen, number):
    return seen['text'].split('\n')[number - 1]


class PageStarts(PageTestCase):
    def shown(self):
        return self.browser.driver.execute_script(SHOWN)

    def test_every_failure_is_said_in_words(self):
        driver = self.browser.driver
        # (what fails, how the page is opened, the words, whether a restart is offered)
        for failure, load, words, again in (
                ('opened as a file', lambda: driver.get(
                    'file://' + os.path.join(self.site.root, self.folder(THREE_LINES)
                                             .split('/', 3)[3], 'index.html')),
                 'bash scripts/web', False),
                ('lorimand.wasm missing', lambda: driver.get(
                    self.folder(THREE_LINES, without=('lorimand.wasm',))),
                 'lorimand.wasm konnte nicht geladen', True),
                ('lorimand.js missing', lambda: driver.get(
                    self.folder(THREE_LINES, without=('lorimand.js',))),
                 'lorimand.js konnte nicht geladen', True),
                ('no WebAssembly', lambda: self.without_webassembly(self.folder(THREE_LINES)),
                 'kein WebAssembly', False),
                ('no document', lambda: driver.get(self.folder(None)),
                 'Datei LORIMAND.TXT nicht gefunden', True)):
            with self.subTest(failure):
                load()
                self.browser.wait_for_note()
                shown = self.shown()
                self.assertIn(words, shown['text'])
                self.assertEqual(shown['restart'], again)
        self.browser.errors()  # the failures' own complaints in the log

    def without_webassembly(self, url):
        driver = self.browser.driver
        script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': 'delete window.WebAssembly;'})
        try:
            driver.get(url)
            self.browser.wait_for_note()
        finally:
            driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)

    def test_without_javascript_the_page_says_it_needs_it(self):
        driver = self.browser.driver
        driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': True})
        try:
            driver.get(self.folder(THREE_LINES))
            text = self.browser.wait_for(lambda d: d.find_element('id', 'output').text)
        finally:
            driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': False})
        self.assertIn('braucht JavaScript', text)

    def test_the_end_offers_a_new_start_on_the_same_document(self):
        for how, exit_code, note in (('ESC', '0', 'Beendet'),
                                     ('no document', '1', 'Nicht gestartet')):
            with self.subTest(how):
                if exit_code == '0':
                    self.browser.open(self.folder(THREE_LINES))
                    self.browser.type([Keys.ARROW_DOWN, Keys.ESCAPE])
                else:
                    self.browser.open(self.folder(None))
                self.browser.wait_for_exit()
                self.assertEqual(self.browser.screen()['exit'], exit_code)
                self.assertIn(note, self.browser.wait_for_note())
                self.assertTrue(self.shown()['restart'])
                self.browser.driver.find_element('id', 'restart').click()
                self.browser.wait_for(lambda d: d.execute_script(
                    "const s = document.getElementById('screen');"
                    "return s.dataset.cursor !== undefined || s.dataset.exit !== undefined;"))
                seen = self.browser.screen()
                if exit_code == '0':
                    self.assertIsNone(seen['exit'])
                    self.assertEqual((seen['keys'], seen['output'], seen['note']), ('0', '', ''))
                    self.assertEqual(row(seen, 1).rstrip(), 'Zeile eins')
                    self.assertEqual(row(seen, 25)[:9], ' Zeile: 1')
                    self.assertFalse(self.shown()['restart'])
                    # A new run that takes keys as the first did.
                    self.browser.type([Keys.ARROW_DOWN])
                    self.browser.wait_for_keys(1)
                    self.assertEqual(row(self.browser.screen(), 25)[:9], ' Zeile: 2')
                else:
                    self.browser.wait_for_exit()  # still no document, and said again
                    self.assertEqual(seen['output'], 'Datei LORIMAND.TXT nicht gefunden')
                    self.assertEqual(seen['exit'], '1')
                self.assertEqual(self.browser.errors(), [])

    def open_own(self, how, document, name='eigen.txt'):
        """Opens the document as the reader's own, by the file input or by a drop, and waits
        for the new start, which clears the output element of the marker put there."""
        driver = self.browser.driver
        driver.execute_script("window.marker = document.createElement('i');"
                              "document.getElementById('output').append(marker);")
        if how == 'picked':
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, name)
                with open(path, 'wb') as f:
                    f.write(document)
                driver.find_element('id', 'open').send_keys(path)
                self.wait_for_start()
        else:
            driver.execute_script(
                "const data = new DataTransfer();"
                "data.items.add(new File([new Uint8Array(arguments[0])], arguments[1]));"
                "document.body.dispatchEvent(new DragEvent('drop',"
                "  {dataTransfer: data, bubbles: true, cancelable: true}));",
                list(document), name)
            self.wait_for_start()

    def wait_for_start(self):
        self.browser.wait_for(lambda d: d.execute_script(
            "const s = document.getElementById('screen');"
            "return !(window.marker && marker.isConnected) && (s.dataset.cursor !== undefined"
            "  || s.dataset.exit !== undefined);"))

    def test_a_document_of_ones_own_picked_or_dropped(self):
        for how in ('picked', 'dropped'):
            with self.subTest(how):
                url = self.folder(THREE_LINES)
                self.browser.open(url)
                self.browser.type([Keys.ARROW_DOWN])
                self.browser.wait_for_keys(1)
                requests = len(self.site.requests)
                self.open_own(how, OWN)
                seen = self.browser.screen()
                self.assertEqual(row(seen, 1).rstrip(), 'Eigene Zeile')
                self.assertEqual(row(seen, 25)[:9], ' Zeile: 1')
                # The file goes nowhere: only the page's own files are asked for again.
                asked = self.site.requests[requests:]
                self.assertTrue(all(method == 'GET' and not path.endswith('LORIMAND.TXT')
                                    for method, path in asked), asked)
                # Its limits are the viewer's own; a restart starts on the same document.
                self.open_own(how, b'x' * 50001)
                self.browser.wait_for_exit()
                seen = self.browser.screen()
                self.assertEqual((seen['exit'], seen['output']), ('1', TOO_LONG))
                self.open_own(how, OWN)
                self.browser.type([Keys.ESCAPE])
                self.browser.wait_for_exit()
                self.browser.driver.execute_script(
                    "window.marker = document.createElement('i');"
                    "document.getElementById('output').append(marker);")
                self.browser.driver.find_element('id', 'restart').click()
                self.wait_for_start()
                self.assertEqual(row(self.browser.screen(), 1).rstrip(), 'Eigene Zeile')
                self.assertEqual(self.browser.errors(), [])


if __name__ == '__main__':
    unittest.main(verbosity=2)
