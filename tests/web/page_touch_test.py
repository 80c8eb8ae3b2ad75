"""The page without a keyboard: the wheel and a touchpad, a finger's swipe and the on-screen
keys, each as the PC keys the viewer takes, and the page at a phone's size, where the prompt
is typed through the phone's keyboard."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys

from browser import PageTestCase

# A hundred numbered lines, the last but one with an umlaut word.
LINES = b''.join(b'Zeile %d\r\n' % n for n in range(1, 99)) + b'Gr\x81\xe1e\r\nEnde\r\n'

WHEEL = """
for (const [deltaY, deltaMode, ctrlKey] of arguments[0]) {
  const event = new WheelEvent('wheel', {deltaY, deltaMode, ctrlKey, bubbles: true,
                                         cancelable: true});
  document.getElementById('screen').dispatchEvent(event);
  window.prevented = event.defaultPrevented;
}
return window.prevented;
"""


def status_line(seen):
    """The line number the status bar shows."""
    return int(seen['text'].split('\n')[24].split()[1])


class Scrolling(PageTestCase):
    """The wheel, as a browser on a desktop gives it."""

    def test_a_notch_is_three_lines_a_touchpad_adds_up_to_lines(self):
        # (how, the wheel events as (deltaY, deltaMode, ctrl), the Down and Up keys they
        # give, the lines moved in all)
        for how, events, keys, lines in (
                ('pixels, a notch', [(100, 0, False)], 3, 3),
                ('pixels, a touchpad', [(20, 0, False)] * 5, 3, 3),
                ('pixels, a touchpad back', [(20, 0, False)] * 5 + [(-15, 0, False)] * 5, 5, 1),
                # What is left of a line does not count once the wheel turns back.
                ('pixels, turned back', [(50, 0, False), (-20, 0, False), (-20, 0, False)], 2,
                 0),
                ('lines, a notch', [(3, 1, False)], 3, 3),
                ('lines, two notches up', [(9, 1, False), (-3, 1, False), (-3, 1, False)], 15,
                 3)):
            with self.subTest(how):
                self.browser.open(self.folder(LINES))
                prevented = self.browser.driver.execute_script(WHEEL, events)
                self.assertTrue(prevented)
                self.browser.wait_for_keys(keys)
                seen = self.browser.screen()
                self.assertEqual(status_line(seen), 1 + lines)
                self.assertEqual(seen['text'].split('\n')[0].rstrip(), f'Zeile {1 + lines}')

    def test_a_real_wheel_and_the_browsers_zoom(self):
        self.browser.open(self.folder(LINES))
        screen = self.browser.driver.find_element('id', 'screen')
        ActionChains(self.browser.driver).scroll_from_origin(
            ScrollOrigin.from_element(screen), 0, 100).perform()
        self.browser.wait_for_keys(3)
        self.assertEqual(status_line(self.browser.screen()), 4)
        # Ctrl and the wheel zoom; in the prompt the wheel moves nothing.
        self.assertFalse(self.browser.driver.execute_script(WHEEL, [(100, 0, True)]))
        self.browser.type(['s'])
        self.browser.wait_for_keys(4)
        self.assertFalse(self.browser.driver.execute_script(WHEEL, [(100, 0, False)]))
        self.browser.type(['x'])
        self.browser.wait_for_keys(5)
        self.assertEqual(self.browser.errors(), [])


# The on-screen keys, and the browser keys they stand for.
BAR = (('Down', Keys.ARROW_DOWN), ('Down', Keys.ARROW_DOWN), ('PgDn', Keys.PAGE_DOWN),
       ('Up', Keys.ARROW_UP), ('End', Keys.END), ('PgUp', Keys.PAGE_UP), ('Home', Keys.HOME),
       ('s', 's'))


class Phone(PageTestCase):
    """The page at a phone's size, with touch for a pointer."""

    phone = True

    def tap(self, key):
        self.browser.driver.find_element('css selector', f'#keys [data-key="{key}"]').click()

    def test_a_readable_screen_and_the_key_bar(self):
        self.browser.open(self.folder(LINES))
        seen = self.browser.driver.execute_script(
            "const $ = id => document.getElementById(id);"
            "return {font: parseFloat(getComputedStyle($('screen')).fontSize),"
            "  keys: [...$('keys').children].filter(b => b.offsetHeight >= 40)"
            "    .map(b => b.dataset.key),"
            "  sideways: $('box').scrollWidth > $('box').clientWidth, width: innerWidth};")
        self.assertEqual(seen['width'], 390)
        self.assertGreaterEqual(seen['font'], 12)
        self.assertTrue(seen['sideways'])
        self.assertEqual(seen['keys'], ['Up', 'Down', 'PgUp', 'PgDn', 'Home', 'End', 's', 'l',
                                        'Esc'])

    def test_each_on_screen_key_is_the_pc_key(self):
        screens = []
        for by_bar in (True, False):
            self.browser.open(self.folder(LINES))
            seen = []
            for count, (bar_key, key) in enumerate(BAR, 1):
                if by_bar:
                    self.tap(bar_key)
                else:
                    self.browser.type([key])
                self.browser.wait_for_keys(count)
                seen.append(self.browser.screen()['text'])
            screens.append(seen)
        self.assertEqual(screens[0], screens[1])
        # Weiter, then ESC: the prompt's word searched again, the end.
        self.browser.type(list('Zeile') + [Keys.ENTER])
        self.browser.wait_for_keys(len(BAR) + 6)
        found = status_line(self.browser.screen())
        self.tap('l')
        self.browser.wait_for_keys(len(BAR) + 7)
        self.assertGreater(status_line(self.browser.screen()), found)
        self.tap('Esc')
        self.browser.wait_for_exit()
        self.assertEqual(self.browser.screen()['exit'], '0')

    def test_suche_brings_up_the_keyboard_that_types_an_umlaut_word(self):
        self.browser.open(self.folder(LINES))
        driver = self.browser.driver
        self.tap('s')
        self.browser.wait_for_keys(1)
        self.assertEqual(driver.execute_script('return document.activeElement.id'), 'typed')
        self.tap('s')  # with the prompt open: the keyboard again, no 's' typed
        # A phone's keyboard inserts text, with no key events for its characters, and some
        # give a Backspace as the deletion alone.
        driver.execute_cdp_cmd('Input.insertText', {'text': 'Grüßx'})
        driver.execute_script(
            "document.activeElement.dispatchEvent(new InputEvent('beforeinput',"
            "  {inputType: 'deleteContentBackward', bubbles: true, cancelable: true}));")
        driver.execute_cdp_cmd('Input.insertText', {'text': 'e'})
        self.browser.wait_for_keys(8)
        self.assertEqual(self.browser.screen()['text'].split('\n')[23].rstrip(),
                         'Suche nach: Grüße')
        self.browser.type([Keys.ENTER])
        self.browser.wait_for_keys(9)
        seen = self.browser.screen()
        self.assertEqual(seen['text'].split('\n')[0].rstrip(), 'Grüße')
        self.assertEqual(status_line(seen), 99)
        # The line done, the keyboard goes.
        self.assertNotEqual(driver.execute_script('return document.activeElement.id'), 'typed')
        self.assertEqual(self.browser.errors(), [])

    def swipe(self, points):
        driver = self.browser.driver
        for kind, y in zip(['touchStart'] + ['touchMove'] * (len(points) - 2) + ['touchEnd'],
                           points):
            driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
                'type': kind, 'touchPoints': [] if kind == 'touchEnd' else [{'x': 150, 'y': y}]})

    def test_a_swipe_moves_the_text_with_the_finger(self):
        self.browser.open(self.folder(LINES))
        line = self.browser.driver.execute_script(
            "return document.getElementById('screen').getBoundingClientRect().height / 25;")
        # Each swipe starts anew, and a turn back too: up by 3.4 lines, three Down; up by 1.7,
        # one; down by two, two Up.
        self.swipe([300, 300 - line, 300 - 2.5 * line, 300 - 3.4 * line, 300 - 3.4 * line])
        self.browser.wait_for_keys(3)
        self.assertEqual(status_line(self.browser.screen()), 4)
        self.swipe([300, 300 - 1.7 * line, 300 - 1.7 * line])
        self.browser.wait_for_keys(4)
        self.swipe([200, 200 + 2 * line + 1, 200 + 2 * line + 1])
        self.browser.wait_for_keys(6)
        self.assertEqual(status_line(self.browser.screen()), 3)
        self.assertEqual(self.browser.errors(), [])


if __name__ == '__main__':
    unittest.main(verbosity=2)
