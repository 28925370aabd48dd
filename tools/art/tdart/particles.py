"""Particle Designer property lists, written from the JSON sources in Resources/particles/.

Each source names its texture, a picture the art manifest also draws; `embed` puts the PNG into the
file as textureImageData (gzip'd, base64) instead of leaving it beside the file."""
import base64
import glob
import gzip
import json
import os
import plistlib

# keys every definition carries, so a reader never relies on defaults it may not share
DEFAULTS = {'sourcePositionx': 0.0, 'sourcePositiony': 0.0, 'sourcePositionVariancex': 0.0,
            'sourcePositionVariancey': 0.0, 'particleLifespanVariance': 0.0, 'angleVariance': 0.0,
            'speed': 0.0, 'speedVariance': 0.0, 'gravityx': 0.0, 'gravityy': 0.0, 'radialAcceleration': 0.0,
            'radialAccelVariance': 0.0, 'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
            'startParticleSizeVariance': 0.0, 'finishParticleSizeVariance': 0.0, 'rotationStart': 0.0,
            'rotationStartVariance': 0.0, 'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
            'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'rotatePerSecond': 0.0,
            'rotatePerSecondVariance': 0.0}
COLOUR_KEYS = ['%sColor%s%s' % (w, v, c) for w in ('start', 'finish') for v in ('', 'Variance')
               for c in ('Red', 'Green', 'Blue', 'Alpha')]


def definition(src, texture_dir):
    d = dict(DEFAULTS)
    d.update({k: 0.0 for k in COLOUR_KEYS})
    d.update(src['values'])
    d['textureFileName'] = src['texture']
    if src.get('embed'):
        with open(os.path.join(texture_dir, src['texture']), 'rb') as f:
            packed = gzip.compress(f.read(), mtime=0)
        d['textureImageData'] = base64.b64encode(packed).decode('ascii')
    return d


def build_all(src_dir, out_dir):
    """Writes NAME.plist for every NAME.json; textures are read from (and left in) out_dir."""
    written = []
    for path in sorted(glob.glob(os.path.join(src_dir, '*.json'))):
        with open(path, encoding='utf-8') as f:
            src = json.load(f)
        name = os.path.basename(path)[:-len('.json')] + '.plist'
        with open(os.path.join(out_dir, name), 'wb') as f:
            plistlib.dump(definition(src, out_dir), f, fmt=plistlib.FMT_XML, sort_keys=True)
        written.append(name)
    return written
