#!/usr/bin/env python3
"""Runs a scenario in the window on a virtual screen and checks that its pictures show what the
scenario set up: CHECK names what to look for (see CHECKS). Each check reads the scenario's dumps
(the state, and where the thing is: `visible:`, `rect:`, a camera's Screen_Point) and looks at the
pixels there, in one picture or as the difference between two moments, so that a blank, wrong,
misplaced or covered screen fails.

Usage: window_scenario_check.py STOMP CONTENT SCRIPT CHECK [OUT_DIR]
The pictures are kept in OUT_DIR (default build/screenshots/) as <script name>_<picture>.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_check as wc  # noqa: E402

# An edge drawn where a rectangle says: mean colour step (0..255 per channel) across its border.
MIN_EDGE = 15.0


class Findings:
    """What one check saw: the problems, and a line for each thing that looked right."""

    def __init__(self, run):
        self.run = run
        self.problems = []

    def expect(self, ok, what):
        if ok:
            print(f"window_scenario_check: ok: {what}")
        else:
            self.problems.append(what)
        return ok

    def equal(self, key, expected, nth=0):
        got = self.run.value(key, nth)
        return self.expect(got == expected, f"{key} is {got!r} (want {expected!r})")

    def drawn(self, path, nth=0):
        """The element is drawn and on the screen; its rectangle, or None."""
        visible, rect = self.run.value("visible:" + path, nth), self.run.value("rect:" + path, nth)
        if not self.expect(visible is True and rect is not None, f"{path} drawn ({visible}, {rect})"):
            return None
        self.expect(wc.is_on_screen(rect), f"{path} inside the screen at {rect}")
        return rect

    def differs(self, picture, before, rect, what, least=wc.MIN_DIFFERENCE):
        d = wc.region_difference(self.run.picture(picture), self.run.picture(before), rect)
        return self.expect(d >= least, f"{what}: {picture} differs from {before} there by {d:.1f} (want {least})")

    def same(self, picture, other, rect, what, most=wc.MIN_DIFFERENCE / 2):
        d = wc.region_difference(self.run.picture(picture), self.run.picture(other), rect)
        return self.expect(d <= most, f"{what}: {picture} as {other} there ({d:.1f}, at most {most})")

    def edge(self, picture, rect, what, least=MIN_EDGE):
        e = wc.edge_contrast(self.run.picture(picture), rect)
        return self.expect(e is not None and e >= least, f"{what}: its edge in {picture} steps by "
                           f"{e if e is None else round(e, 1)} (want {least})")

    def screen_drawn(self, path, picture, before, nth=0):
        """A screen or card: drawn where its rect says (its edge there) and over what was there."""
        rect = self.drawn(path, nth)
        if rect:
            self.differs(picture, before, rect, path)
            self.edge(picture, rect, path)
        return rect


def check_level(f):
    """The giant stands where the camera puts her: her head, pelvis and feet project on the screen,
    and recolouring her arms and legs changes the picture there and nowhere else."""
    f.equal("Game_Control.Playing", True)
    f.equal("visible:Level_Control/Player", True)
    points = f.run.returned[:4]
    if not f.expect(all(0 <= p[0] <= 1 and 0 <= p[1] <= 1 and p[2] > 0 for p in points),
                    f"head, pelvis and feet in front of the camera and on the screen: {points}"):
        return
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    box = [min(xs) - 0.08, min(ys) - 0.06, max(xs) - min(xs) + 0.16, max(ys) - min(ys) + 0.12]
    inside = wc.changed_pixels(f.run.picture("level.png"), f.run.picture("level_marked.png"), box)
    everywhere = wc.changed_pixels(f.run.picture("level.png"), f.run.picture("level_marked.png"))
    f.expect(inside >= 150, f"her recoloured limbs show around where she projects {box}: {inside} pixels")
    f.expect(everywhere - inside <= inside // 10,
             f"and not elsewhere: {everywhere - inside} changed pixels outside her box")


def check_shop(f):
    """Selecting an item wears it: the item's state and the preview giant's piece say so, and the
    preview's pixels where that piece sits change (and differ for another item), the rest stays."""
    star = "Shop_Lists/Catalogue_A/Glasses_Star.Shop_Item.State"
    round_ = "Shop_Lists/Catalogue_A/Glasses_Round.Shop_Item.State"
    piece = "active:Shop_Preview/Character/Pelvis/Torso/Head/Wear_Head/"
    f.expect(f.run.value(star) != "In_Use" and f.run.value(piece + "Glasses_Star") is False,
             "before the click the star glasses are not worn")
    f.equal(star, "In_Use", 1)
    f.equal(piece + "Glasses_Star", True, 1)
    f.equal("active:Level_Control/Player/Pelvis/Torso/Head/Wear_Head/Glasses_Star", True)
    f.equal(star, "Owned", 2)
    f.equal(round_, "In_Use")
    f.equal(piece + "Glasses_Round", True)
    f.equal(piece + "Glasses_Star", False, 2)
    preview = f.drawn("UI/Shop_Screen_v02/Preview")
    if not preview:
        return
    # Where the bridge of the glasses sits in the preview camera's picture, then on the screen.
    spot = wc.point_rect(wc.in_rect(preview, f.run.returned[1]), 0.08, 0.03)
    f.differs("shop_glasses.png", "shop_bare.png", spot, "the star glasses where they sit")
    f.differs("shop_round.png", "shop_glasses.png", spot, "the round glasses in place of the star ones")
    button = f.run.value("rect:UI/Shop_Screen_v02/Shop_Menu_Glamour/Scroll/Content/Glasses_Star")
    f.differs("shop_glasses.png", "shop_bare.png", button, "the star glasses' button, now worn")
    lower = [preview[0], preview[1] + preview[3] * 0.7, preview[2], preview[3] * 0.3]
    f.same("shop_glasses.png", "shop_bare.png", lower, "the preview below her face")
    f.same("shop_round.png", "shop_glasses.png", lower, "the preview below her face")
    # The hair pose: the camera moved, and the worn hair is in its picture.
    hair = f.run.returned[3]
    f.equal(piece + "Hair_Brown_Bob", True)
    f.differs("shop_hair.png", "shop_round.png", preview, "the preview moved to the hair")
    f.expect(0.2 <= hair[0] <= 0.8 and 0.2 <= hair[1] <= 0.8 and hair[2] > 0,
             f"the hair in the preview's picture at {hair}")


def check_stand(f):
    """The in-level shop opens over the level with a card for each item it offers, each where its
    rect says; closed, the level is seen there again."""
    names = f.run.value("UI/Stomp_Shop_Screen.Stomp_Shop_Screen.Item_Names")
    f.expect(len(names) == 3 and len(set(names)) == 3, f"three different items offered: {names}")
    window = f.screen_drawn("UI/Stomp_Shop_Screen/Window", "in_level_shop.png", "after_close.png")
    for name in names:
        rect = f.run.value("rect:UI/Stomp_Shop_Screen/Window/Content/" + name)
        if f.expect(rect is not None and window is not None and rect[0] >= window[0] and
                    rect[0] + rect[2] <= window[0] + window[2] + 0.001, f"{name}'s card inside the window: {rect}"):
            f.edge("in_level_shop.png", rect, name + "'s card")
    f.equal("visible:UI/Stomp_Shop_Screen/Window", False, 1)
    f.equal("Game_Control.Playing", True)


def check_missions(f):
    """Both missions popups are drawn over the level where their rects say, showing the progress
    the scenario set."""
    f.screen_drawn("UI/Old_Daily_Mission_Popup/Window", "old_mission_popup.png", "level.png")
    f.equal("UI_Control.Old_Daily_Mission_Popup.Daily_Mission_Panel_List.0.Progress_Text.Content", "37/500")
    f.equal("UI/Old_Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content", "23:59:59")
    f.equal("visible:UI/Old_Daily_Mission_Popup/Window", False, 1)
    f.screen_drawn("UI/Daily_Mission_Popup/Window", "mission_popup.png", "level.png")
    f.equal("UI/Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content", "23:59:58")


def check_trips(f):
    """The travel screen is drawn over the level with the trips' cards; the slot machine's win
    shows three frames, each with the same picture, as its three icons say."""
    card = f.screen_drawn("UI/Bonus_Level_Screen/Card", "travel_screen.png", "level.png")
    f.equal("UI/Bonus_Level_Screen/Card/Menu_Content/New_York/Item_Title.Text.Content", "New York")
    row = f.run.value("rect:UI/Bonus_Level_Screen/Card/Menu_Content/New_York")
    if card and f.expect(row is not None, "the New York trip has a row"):
        f.differs("travel_screen.png", "level.png", row, "the New York row")
    f.equal("Level_Control/Slot_Machine/Machine.SlotMachine.IsAllSlotPlayed", True)
    icons = [f.run.value(f"UI_Control.Slot_Machine_UI.Icon_Image_{i}.Sprite") for i in (1, 2, 3)]
    f.expect(len(set(icons)) == 1, f"the three wheels show one icon: {icons}")
    f.drawn("UI/Slot_Machine_UI")
    frames = [f.run.value(f"rect:UI/Slot_Machine_UI/Frame_{i}") for i in (1, 2, 3)]
    for i, rect in enumerate(frames):
        f.edge("slot_machine_win.png", rect, f"slot frame {i + 1}")
    picture = f.run.picture("slot_machine_win.png")
    first = picture_region(picture, frames[0])
    for i, rect in enumerate(frames[1:], 2):
        d = mean_abs(first, picture_region(picture, rect))
        f.expect(d <= wc.MIN_DIFFERENCE, f"slot frame {i} shows what frame 1 shows (differs by {d:.1f})")
    f.expect(colour_spread(first) >= 40, "frame 1 shows a picture, not a plain tile")


def check_end_screens(f):
    """The completed screen over the level, its buttons after the video paid; the failed screen's
    buttons over the level; the settings popup over the failed screen with the switch that was
    tapped changed; the review popup and the message over what was there."""
    f.screen_drawn("UI/Level_Completed_Screen/Card", "completed_gauge.png", "level.png")
    f.equal("visible:UI/Level_Completed_Screen/Card/Offer_Buttons", False)
    after = f.drawn("UI/Level_Completed_Screen/Card/After_Offer_Buttons")
    if after:
        f.differs("completed_paid.png", "completed_gauge.png", after, "the buttons after the video")
    f.equal("Game_Control.Coins", 600)
    for button in ("Revive_Button", "Retry_Button"):
        f.screen_drawn("UI/Level_Failed_Screen/" + button, "failed_revive.png", "level_again.png")
    f.screen_drawn("UI/Settings_Popup/Card", "settings_open.png", "failed_revive.png")
    f.equal("UI_Control.Settings_Popup.Music_On", True)
    f.equal("UI_Control.Settings_Popup.Music_On", False, 1)
    switch = f.run.value("rect:UI/Settings_Popup/Card/Music_Row/Music_Switch")
    f.differs("settings.png", "settings_open.png", switch, "the music switch after its tap")
    f.equal("UI_Control.Rate_Review_Popup.Rating", 4)
    f.equal("UI_Control.Message_Popup_Control.Message_Text.Content", "NOT ENOUGH COINS!")
    card = f.drawn("UI/Rate_Review_Popup/Popup_Content/Card")
    if card:
        f.differs("review_and_message.png", "failed_after_settings.png", card, "the review popup")
    f.screen_drawn("UI/Message_Popup", "review_and_message.png", "failed_after_settings.png")


def picture_region(picture, rect):
    width, height, channels, rows = picture
    x0, y0 = int(rect[0] * width), int(rect[1] * height)
    w, h = int(rect[2] * width), int(rect[3] * height)
    return [rows[y][(x0 + x) * channels + c] for y in range(y0, y0 + h, 2) for x in range(0, w, 2) for c in range(3)]


def mean_abs(a, b):
    n = min(len(a), len(b))
    return sum(abs(a[i] - b[i]) for i in range(n)) / n if n else 255.0


def colour_spread(values):
    reds = values[0::3]
    return max(reds) - min(reds) if reds else 0


CHECKS = {"level": check_level, "shop": check_shop, "stand": check_stand, "missions": check_missions,
          "trips": check_trips, "end_screens": check_end_screens}


def main(argv):
    if len(argv) not in (4, 5) or argv[3] not in CHECKS:
        print(__doc__.strip(), file=sys.stderr)
        print("checks: " + ", ".join(CHECKS), file=sys.stderr)
        return 2
    stomp, content, script = (os.path.abspath(a) for a in argv[:3])
    here = os.path.dirname(os.path.abspath(__file__))
    keep = os.path.abspath(argv[4]) if len(argv) == 5 else os.path.join(here, "..", "build", "screenshots")
    name = os.path.splitext(os.path.basename(script))[0]
    with tempfile.TemporaryDirectory() as tmp:
        try:
            run = wc.run_in_window(stomp, content, script, tmp)
        except RuntimeError as e:
            print(f"window_scenario_check: {e}", file=sys.stderr)
            return 1
        os.makedirs(keep, exist_ok=True)
        for picture in sorted(p for p in os.listdir(tmp) if p.endswith(".png")):
            shutil.copy(os.path.join(tmp, picture), os.path.join(keep, f"{name}_{picture}"))
        findings = Findings(run)
        try:
            CHECKS[argv[3]](findings)
        except (KeyError, IndexError, FileNotFoundError) as e:
            findings.problems.append(f"the scenario did not dump or draw what the check reads: {e}")
    for p in findings.problems:
        print(f"window_scenario_check: {name}: {p}", file=sys.stderr)
    return 1 if findings.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
