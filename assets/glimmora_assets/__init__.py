"""Glimmora's art, sound and particle generator.

Every asset of the game is produced here from code: vector art as SVG text
(rendered to PNG by rsvg-convert), sounds from synthesis recipes (encoded to
MP3 by lame) and particle descriptions as plist text.
"""
