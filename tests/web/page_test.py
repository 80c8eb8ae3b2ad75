"""The page's own part, beyond the shared cases: the document's length as the server gives it,
the prompt's line typed and edited with the browser's keys, Ctrl-C, a document full of markup,
which keys the page takes from the browser, and the screen's shape at any window size."""

import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import Browser, Site

PAGE_DIR = os.environ['LORIMAND_PAGE_DIR']

THREE_LINES = b'Zeile eins\r\nStra\xe1e zwei\r\nZeile drei\r\n'
CLEARED = [' ' * 80] * 25


def row(seen, number):
    """Row `number` (from 1) of the screen's text."""
    return seen['text'].split('\n')[number - 1]


def padded(text):
    return text + ' ' * (80 - len(text))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(PAGE_DIR)
        cls.browser = Browser()
        cls.folders = 0

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def open(self, document):
        PageTest.folders += 1
        self.browser.open(self.site.add(f'page{PageTest.folders}', document))

    def type_and_wait(self, events, keys_taken):
        self.browser.type(events)
        self.browser.wait_for_keys(keys_taken)
        return self.browser.screen()

    def tearDown(self):
        self.assertEqual(self.browser.errors(), [])

    def test_document_length_as_the_server_gives_it(self):
        too_long = ' Angegebene Datei ist zu lang (>50000 Zeichen)'
        for length, exit_code, output in ((50000, '0', ''), (50001, '1', too_long)):
            with self.subTest(length=length):
                self.open(b'x' * (length - 2) + b'\r\n')
                if exit_code == '0':
                    self.browser.type([Keys.ESCAPE])
                self.browser.wait_for_exit()
                seen = self.browser.screen()
                self.assertEqual(seen['exit'], exit_code)
                self.assertEqual(seen['output'], output)
                if exit_code == '0':
                    self.assertEqual(row(seen, 24)[:9], ' Zeile: 1')
                else:
                    self.assertEqual(seen['text'].split('\n'), CLEARED)
                    self.assertEqual(seen['dataCursor'], '1,1')

    def test_prompt_line_echoes_on_row_24_and_edits_as_at_dos(self):
        self.open(THREE_LINES)
        seen = self.type_and_wait(['s', 'S', 't', 'r', 'a', 'x'], 6)
        self.assertEqual(row(seen, 23), '\u2550' * 80)
        self.assertEqual(row(seen, 24), padded('Suche nach: Strax'))
        self.assertEqual(seen['dataCursor'], '24,18')
        self.assertEqual(seen['shownCursor'], [24, 18])
        seen = self.type_and_wait([Keys.BACKSPACE], 7)
        self.assertEqual(row(seen, 24), padded('Suche nach: Stra'))
        self.assertEqual(seen['dataCursor'], '24,17')
        seen = self.type_and_wait([Keys.ESCAPE], 8)  # the line starts over
        self.assertEqual(row(seen, 24), padded('Suche nach:'))
        self.assertEqual(seen['dataCursor'], '24,13')
        seen = self.type_and_wait(['S', 't', 'r', 'a', '\u00df', 'e', Keys.ENTER], 15)
        self.assertEqual(row(seen, 1), padded('Stra\u00dfe zwei'))
        self.assertEqual(row(seen, 25)[:9], ' Zeile: 2')
        self.assertEqual(seen['dataCursor'], '25,1')

    def test_ctrl_c_ends_the_program_where_it_stands(self):
        for place, events, row_24 in (
                ('at a key read', [Keys.ARROW_DOWN], padded('')),
                ('in the prompt', ['s', 'a'], padded('Suche nach: a'))):
            with self.subTest(place):
                self.open(THREE_LINES)
                self.browser.type(events + [('ctrl', 'c')])
                self.browser.wait_for_exit()
                seen = self.browser.screen()
                self.assertEqual(seen['exit'], '130')
                self.assertEqual(seen['keys'], str(len(events) + 1))
                self.assertEqual(seen['output'], '')
                # No exit sequence: the screen is not scrolled.
                self.assertEqual(row(seen, 24), row_24)
                self.assertEqual(row(seen, 25)[:9], ' Zeile: 2' if place == 'at a key read'
                                 else ' Zeile: 1')

    def test_markup_in_the_document_is_shown_as_its_characters(self):
        line = '<img src=x onerror="document.title=1">&amp; <b>fett</b> &lt;'
        self.open(line.encode('ascii') + b'\r\n')
        seen = self.browser.screen()
        self.assertEqual(row(seen, 1), padded(line))
        self.assertLessEqual(set(seen['elements']), {'SPAN'})
        self.assertEqual(self.browser.driver.title, 'LORIMAND.TXT')

    def test_keys_the_pc_has_are_the_programs_the_others_the_browsers(self):
        self.open(THREE_LINES)
        self.browser.driver.execute_script(
            "window.seen = [];"
            "window.addEventListener('keydown', e => seen.push([e.key, e.defaultPrevented]));")
        actions = ActionChains(self.browser.driver)
        actions.key_down(Keys.ALT).send_keys('s').key_up(Keys.ALT)
        actions.key_down(Keys.CONTROL).send_keys('1').key_up(Keys.CONTROL)
        actions.send_keys(Keys.F1, Keys.TAB, Keys.ARROW_DOWN, '\u20ac', 'x')
        actions.perform()
        self.browser.wait_for_keys(3)
        seen = dict(self.browser.driver.execute_script('return seen;'))
        self.assertEqual(seen, {'Alt': False, 's': False, 'Control': False, '1': False,
                                'F1': False, 'Tab': True, 'ArrowDown': True, '\u20ac': False,
                                'x': True})
        self.assertEqual(row(self.browser.screen(), 1), padded('Stra\u00dfe zwei'))

    def test_screen_keeps_its_80_by_25_shape_at_any_window_size(self):
        self.open(THREE_LINES)
        driver = self.browser.driver
        shapes = []
        for width, height in ((1200, 800), (600, 800), (1600, 450), (800, 600)):
            with self.subTest(window=(width, height)):
                driver.set_window_size(width, height)
                # The page fits the screen at the window's resize event.
                box = self.browser.wait_for(lambda d, w=width: d.execute_script(
                    "const r = document.getElementById('screen').getBoundingClientRect();"
                    "const fits = r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&"
                    "  r.bottom <= innerHeight;"
                    "const fills = Math.max(r.width / innerWidth, r.height / innerHeight) > 0.9;"
                    "return outerWidth === arguments[0] && fits && fills && [r.width, r.height];",
                    w))
                shapes.append(box[0] / box[1])
                self.assertEqual(len(self.browser.screen()['text'].split('\n')), 25)
        for shape in shapes:
            self.assertAlmostEqual(shape / shapes[0], 1, delta=0.03)

if __name__ == '__main__':
    unittest.main(verbosity=2)
