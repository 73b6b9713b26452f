#!/usr/bin/env python3
"""Writes the touch layout editor (content/Templates/Views/TouchLayoutEditor.json), which the
settings panel places above itself.

The editor fills the screen: the six driving buttons stand where a run shows them (the player drags
them), and a toolbar across the top holds the size slider of the selected button, the opacity slider,
mirror, reset, the tilt controls (shown only where the device can tilt) and DONE. Run it from the
repository root and commit the file it writes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generate_level_map import call, image, obj, rect, ref, stretch, text, write  # noqa: E402

VIEW = "editor"
REFERENCE = (1920, 1080)
# kind, label, centre from the bottom-left corner of the reference screen, diameter
HANDLES = [
    ("Left", "LEFT", (140, 160), 180),
    ("Right", "RIGHT", (360, 160), 180),
    ("Gas", "GAS", (1780, 200), 180),
    ("Brake", "BRAKE", (1560, 140), 180),
    ("Boost", "BOOST", (1740, 420), 170),
    ("Handbrake", "HAND", (1360, 120), 180),
]


def handle(kind, label, centre, size):
    anchor = (round(centre[0] / REFERENCE[0], 5), round(centre[1] / REFERENCE[1], 5))
    return obj(kind, rect(0, 0, size, size, anchor), [
        image("Circle", "#FFFFFF99", True),
        {"type": "TouchLayoutHandle", "fields": {"kind": kind}},
    ], [obj("Label", stretch(), [text(label, 34, color="#1B2430")])])


def button(name, label, x, y, w, h, method, color="#3D4A5C", label_id=None):
    face = name + "Face"
    return obj(name, rect(x, y, w, h), [
        dict(image("Panel", color, True), id=face),
        {"type": "Button", "fields": {"targetGraphic": ref(face), "onClick": call(VIEW, "TouchLayoutEditorView", method)}},
    ], [obj("Label", stretch(), [text(label, 38)], oid=label_id)])


def slider(name, x, y, w, low, high, value, method):
    fill, knob = name + "Fill", name + "Handle"
    return obj(name, rect(x, y, w, 50), [
        {"type": "Slider", "id": name, "fields": {
            "fillRect": ref(fill), "handleRect": ref(knob), "targetGraphic": ref(knob, "Image"),
            "minValue": low, "maxValue": high, "value": value,
            "onValueChanged": call(VIEW, "TouchLayoutEditorView", method)}},
    ], [
        obj("Background", rect(0, 0, 0, -20, (0, 0), (1, 1)), [image("Panel", "#3D4A5C", True)]),
        obj("FillArea", rect(0, 0, 0, -20, (0, 0), (1, 1)), [], [
            obj("Fill", stretch(), [image("Panel", "#06D6A0")], oid=fill)]),
        obj("HandleSlideArea", stretch(), [], [
            obj("Handle", rect(0, 0, 64, 64, (0.5, 0.5)), [image("Circle", "#FFFFFF", True)], oid=knob)]),
    ])


def editor():
    toolbar = obj("Toolbar", rect(0, -20, 1800, 200, (0.5, 1), pivot=(0.5, 1)), [image("Panel", "#2B3645", True)], [
        obj("Title", rect(-620, 55, 520, 70), [text("DRAG THE BUTTONS", 44, color="#FFD166")]),
        obj("SelectedLabel", rect(-620, 0, 520, 50), [text("SIZE OF Gas", 32)], oid="selectedLabel"),
        slider("SizeSlider", -620, -55, 440, 100, 320, 180, "OnSizeSliderValueChange"),
        obj("OpacityLabel", rect(-100, 0, 400, 50), [text("OPACITY", 32)]),
        slider("OpacitySlider", -100, -55, 400, 0.15, 1, 0.6, "OnOpacitySliderValueChange"),
        button("MirrorButton", "MIRROR", 250, 45, 220, 85, "OnMirrorClick"),
        button("ResetButton", "RESET", 250, -50, 220, 85, "OnResetClick"),
        obj("TiltGroup", rect(520, 0, 240, 190), [], [
            button("TiltButton", "TILT OFF", 0, 45, 240, 85, "OnTiltClick", label_id="tiltLabel"),
            button("CalibrateButton", "CALIBRATE", 0, -50, 240, 85, "OnCalibrateClick"),
        ], oid="tiltGroup"),
        button("DoneButton", "DONE", 790, 0, 180, 170, "OnDoneClick", color="#06D6A0"),
    ])
    root = obj("TouchLayoutEditor", stretch(), [
        {"type": "TouchLayoutEditorView", "id": VIEW, "fields": {
            "HandlesArea": ref("handles"), "SizeSlider": ref("SizeSlider", "Slider"),
            "OpacitySlider": ref("OpacitySlider", "Slider"), "SelectedLabel": ref("selectedLabel", "Text"),
            "TiltGroup": ref("tiltGroup"), "TiltLabel": ref("tiltLabel", "Text")}},
        image(None, "#0E141CE6", True),
    ], [
        obj("Handles", stretch(), [], [handle(*h) for h in HANDLES], oid="handles"),
        toolbar,
    ], active=False)
    return {"format": 1, "kind": "template", "objects": [root]}


if __name__ == "__main__":
    write("Templates/Views/TouchLayoutEditor.json", editor())
