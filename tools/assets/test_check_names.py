"""The name check on a small fixture: literals found, comments skipped, formats expanded, items of
a panel configuration checked, and a missing name or an unknown format reported."""
import contextlib
import io
import json
import os
import plistlib
import tempfile
import unittest

import check_names

SOURCE = r'''
// "commented.png" is not asked for
/* nor "block.png" */
auto a = "Setting_%d_1.png";   char q = '"';
auto b = "HiidenObject.png"; auto c = std::string("not an asset");
auto d = "Flag_%s.png"; auto e = "Image_Save.png"; auto f = "Tile_" + std::to_string(1) + ".png";
'''


class CheckNames(unittest.TestCase):
    def run_check(self, present, config=None):
        with tempfile.TemporaryDirectory() as tmp:
            src, assets = os.path.join(tmp, 'src'), os.path.join(tmp, 'assets')
            os.makedirs(src)
            os.makedirs(assets)
            with open(os.path.join(src, 'Scene.cpp'), 'w') as f:
                f.write(SOURCE)
            for name in present:
                open(os.path.join(assets, name), 'w').close()
            if config is not None:
                with open(os.path.join(assets, 'Config.plist'), 'wb') as f:
                    plistlib.dump(config, f)
            formats = os.path.join(tmp, 'formats.json')
            with open(formats, 'w') as f:
                json.dump({'ignore': ['Image_Save.png'], 'Setting_%d_1.png': [['1-2']]}, f)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                rc = check_names.main(['--assets', assets, '--formats', formats, src])
            return rc, out.getvalue()

    def test_reports_missing_names_and_unknown_formats(self):
        rc, out = self.run_check(['Setting_1_1.png', 'HiidenObject.png'])
        self.assertEqual(rc, 1)
        self.assertIn('missing asset "Setting_2_1.png"', out)
        self.assertIn('Scene.cpp:4', out)
        self.assertIn('no numbers known for format "Flag_%s.png"', out)
        for skipped in ('commented.png', 'block.png', 'Image_Save.png', '".png"'):
            self.assertNotIn(skipped, out)

    def test_configuration_items(self):
        config = {'SubLabel': {'Labels': {'Label0': {'TotalObject': 2, 'ThumbImageName': 'T%d.png',
                                                     'BigImageName': 'B%d.png'}}}}
        rc, out = self.run_check(['Setting_1_1.png', 'Setting_2_1.png', 'HiidenObject.png', 'T1.png', 'T2.png',
                                  'B1.png'], config)
        self.assertIn('missing asset "B2.png"', out)
        self.assertNotIn('"T2.png"', out)


if __name__ == '__main__':
    unittest.main()
