"""Every shared case of tests/cases in the page, each with its own document, its keys typed as
key events, against the case's expect file: the screen's glyphs and colours, the cursor, the
output element and the exit code."""

import os
import unittest

import cases
from browser import Browser, Site, attribute_rows

PAGE_DIR = os.environ['LORIMAND_PAGE_DIR']
CASES_DIR = os.environ['LORIMAND_CASES_DIR']

# The page starts with the screen a PC shows after a clear: blanks in 07h, the cursor home.
CLEARED_GLYPHS = [' ' * 80] * 25
CLEARED_ATTRIBUTES = ['.' * 80] * 25


class SharedCases(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(PAGE_DIR)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def check(self, case):
        browser = self.browser
        browser.open(self.site.add(case.name, case.document))
        # As at a terminal, keys are typed only to a program that shows a screen.
        try:
            events = cases.case_events(case) if case.glyphs else []
        except cases.Untypable as reason:
            self.skipTest(str(reason))
        browser.type(events)
        browser.wait_for_exit()
        seen = browser.screen()
        self.assertEqual(seen['exit'], str(case.exit_code))
        self.assertEqual(seen['keys'], str(len(events)))
        self.assertEqual(seen['output'], case.standard_output or '')
        self.assertEqual(seen['text'].split('\n'), case.glyphs or CLEARED_GLYPHS)
        self.assertEqual(attribute_rows(seen['colours']), case.attributes or CLEARED_ATTRIBUTES)
        row, column = case.cursor if case.cursor != (0, 0) else (1, 1)
        self.assertEqual(seen['dataCursor'], f'{row},{column}')
        self.assertEqual(seen['shownCursor'], [row, column])
        self.assertLessEqual(set(seen['elements']), {'SPAN'})
        self.assertEqual(browser.errors(), [])


# One test a case, named for it.
for shared_case in cases.load_cases(CASES_DIR):
    setattr(SharedCases, f'test_{shared_case.name}',
            lambda self, case=shared_case: self.check(case))

if __name__ == '__main__':
    unittest.main(verbosity=2)
