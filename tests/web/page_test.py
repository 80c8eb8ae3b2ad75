"""The page's own part, beyond the shared cases: the document's length as the server gives it,
the prompt's line typed and edited with the browser's keys, Ctrl-C left to the browser, a
document full of markup, which keys the page takes from the browser at a key read and in the
prompt, and the screen's shape at any window size."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageTestCase

THREE_LINES = b'Zeile eins\r\nStra\xe1e zwei\r\nZeile drei\r\n'
CLEARED = [' ' * 80] * 25


def row(seen, number):
    """Row `number` (from 1) of the screen's text."""
    return seen['text'].split('\n')[number - 1]


def padded(text):
    return text + ' ' * (80 - len(text))


class PageTest(PageTestCase):
    def open(self, document):
        self.browser.open(self.folder(document))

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

    def test_ctrl_c_copies_the_selection_and_the_viewer_goes_on(self):
        self.open(THREE_LINES)
        driver = self.browser.driver
        driver.execute_script(
            "window.seen = [];"
            "addEventListener('keydown', e => seen.push([e.key, e.defaultPrevented]));"
            "getSelection().selectAllChildren(document.getElementById('screen'));")
        ActionChains(driver).key_down(Keys.CONTROL).send_keys('c').key_up(Keys.CONTROL).perform()
        self.assertEqual(driver.execute_script('return seen;'),
                         [['Control', False], ['c', False]])
        self.assertTrue(driver.execute_script('return getSelection().toString().length > 0;'))
        seen = self.type_and_wait([Keys.ARROW_DOWN], 1)
        self.assertIsNone(seen['exit'])
        self.assertEqual(row(seen, 25)[:9], ' Zeile: 2')

    def test_markup_in_the_document_is_shown_as_its_characters(self):
        line = '<img src=x onerror="document.title=1">&amp; <b>fett</b> &lt;'
        self.open(line.encode('ascii') + b'\r\n')
        seen = self.browser.screen()
        self.assertEqual(row(seen, 1), padded(line))
        self.assertLessEqual(set(seen['elements']), {'SPAN'})
        self.assertEqual(self.browser.driver.title, 'LORIMAND.TXT')

    def test_keys_the_pc_has_are_the_programs_the_others_the_browsers(self):
        # Key events a user types: the browser's keys are not prevented, the viewer's are.
        self.open(THREE_LINES)
        actions = ActionChains(self.browser.driver)
        self.browser.driver.execute_script(
            "window.seen = [];"
            "addEventListener('keydown', e => seen.push([e.key, e.defaultPrevented]));")
        actions.key_down(Keys.ALT).send_keys('s').key_up(Keys.ALT)
        actions.key_down(Keys.CONTROL).send_keys('1').key_up(Keys.CONTROL)
        actions.send_keys(Keys.F1, Keys.TAB, Keys.ARROW_DOWN, '\u20ac', 'x')
        actions.perform()
        self.browser.wait_for_keys(2)
        seen = dict(self.browser.driver.execute_script('return seen;'))
        self.assertEqual(seen, {'Alt': False, 's': False, 'Control': False, '1': False,
                                'F1': False, 'Tab': False, 'ArrowDown': True, '\u20ac': False,
                                'x': True})
        self.assertEqual(row(self.browser.screen(), 1), padded('Stra\u00dfe zwei'))

    def test_which_keys_the_page_takes_at_a_key_read_and_in_the_prompt(self):
        # Events of the page's own making, which the browser does not act on (a real F5 would
        # reload): whether the page prevents each, and how many keys the viewer took.
        self.open(THREE_LINES)
        dispatch = (
            "return arguments[0].map(([key, modifiers]) => {"
            "  const init = {key, cancelable: true, bubbles: true};"
            "  for (const m of modifiers) init[m + 'Key'] = true;"
            "  return document.body.dispatchEvent(new KeyboardEvent('keydown', init)) ? 0 : 1;"
            "});")
        browsers = [('c', ['ctrl']), ('f', ['ctrl']), ('r', ['ctrl']), ('l', ['ctrl']),
                    ('p', ['ctrl']), ('s', ['ctrl']), ('t', ['ctrl']), ('w', ['ctrl']),
                    ('n', ['ctrl']), ('+', ['ctrl']), ('-', ['ctrl']), ('0', ['ctrl']),
                    ('v', ['ctrl']), ('a', ['ctrl']), ('z', ['ctrl']), ('F5', ['ctrl']),
                    ('ArrowLeft', ['alt']), ('r', ['meta']), ('F6', []), ('F11', []),
                    ('F12', []), ('Tab', ['shift']), ('\u20ac', [])]
        for place, before, viewers in (
                ('at a key read', 0,
                 ['ArrowDown', 'ArrowUp', 'PageDown', 'PageUp', 'End', 'Home', 'ArrowLeft',
                  'ArrowRight', 'Insert', 'Delete', 'Enter', 'Backspace', 'x', 'l']),
                ('in the prompt', 15,
                 ['F1', 'F2', 'F3', 'F4', 'F5', 'Tab', 'Insert', 'Delete', 'ArrowLeft',
                  'ArrowRight', 'ArrowUp', '\u00e4', 'Backspace', 'Escape', 'x'])):
            with self.subTest(place):
                taken = self.browser.driver.execute_script(
                    dispatch, [[key, modifiers] for key, modifiers in browsers] +
                    [[key, []] for key in viewers])
                self.assertEqual(taken, [0] * len(browsers) + [1] * len(viewers))
                self.browser.wait_for_keys(before + len(viewers))
                outside = ['F1', 'F3', 'F5', 'Tab', 's']  # the browser's outside the prompt
                if place == 'at a key read':
                    taken = self.browser.driver.execute_script(
                        dispatch, [[key, []] for key in outside])
                    self.assertEqual(taken, [0, 0, 0, 0, 1])  # 's' opens the prompt
                    self.browser.wait_for_keys(15)
        seen = self.browser.screen()
        self.assertEqual(row(seen, 24), padded('Suche nach: x'))
        self.assertIsNone(seen['exit'])

    def test_screen_keeps_its_80_by_25_shape_at_any_window_size(self):
        # Where the screen fits at 12px or more it fills the room the page's other parts
        # leave; where it does not, it stays at 12px and its box scrolls.
        self.open(THREE_LINES)
        driver = self.browser.driver
        shapes = []
        for width, height, fits in ((1200, 800, True), (600, 800, True), (1600, 600, True),
                                    (800, 600, True), (1600, 450, False), (500, 800, False)):
            with self.subTest(window=(width, height)):
                driver.set_window_size(width, height)
                # The page fits the screen at the window's resize event.
                seen = self.browser.wait_for(lambda d, w=width: d.execute_script(
                    "if (outerWidth !== arguments[0]) return null;"
                    "const $ = id => document.getElementById(id);"
                    "const r = $('screen').getBoundingClientRect();"
                    "const room = innerHeight - $('output').offsetHeight -"
                    "  $('bar').offsetHeight - $('keys').offsetHeight;"
                    "return {fits: r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&"
                    "    r.bottom <= room,"
                    "  fills: Math.max(r.width / innerWidth, r.height / room) > 0.97,"
                    "  font: parseFloat(getComputedStyle($('screen')).fontSize),"
                    "  sideways: $('box').scrollWidth > $('box').clientWidth,"
                    "  keys: $('keys').offsetHeight > 0, shape: r.width / r.height};", w))
                shapes.append(seen['shape'])
                self.assertGreaterEqual(seen['font'], 12)
                self.assertEqual(seen['fits'], fits)
                if fits:
                    self.assertTrue(seen['fills'])
                else:
                    self.assertEqual(seen['font'], 12)
                self.assertEqual(seen['sideways'], width < 80 * 12 * 0.6)
                self.assertEqual(seen['keys'], width <= 640)  # the narrow window's key bar
                self.assertEqual(len(self.browser.screen()['text'].split('\n')), 25)
        for shape in shapes:
            self.assertAlmostEqual(shape / shapes[0], 1, delta=0.03)


if __name__ == '__main__':
    unittest.main(verbosity=2)
