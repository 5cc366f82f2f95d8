#!/usr/bin/env python3
"""Writes the children of the betting panels IT_13100 (bet race list), IT_13200
(betting form: 12 runners, 66 pairs, 12 bet-all buttons) and IT_13000 (bet result)
into assets/scenes/Interface.scene, under their placeholders, after each panel's
tween line. Running it again gives the same file.

Usage: tools/gen_bet_panels.py [--check]  (--check: fail when the scene is stale)
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "scenes", "Interface.scene")


def bet_list():
    out = ["  button BU_13100 pos=380,250,0", "    +collider size=60,60,0",
           "  scrollview SV_13100 pos=-90,114,0 movement=vertical",
           "    +panel clip=0,-149 view=720,440",
           "    widget WI_13101P pos=-143,100,0 active=false",
           "      sprite PN_13101 sprite=table_active",
           "      sprite PN_13106 sprite=weather01 pos=120,30,0",
           "      label LA_13101 pos=-200,30,0",
           "      label LA_13102 pos=-80,30,0",
           "      label LA_13107 pos=-200,-20,0",
           "      label LA_13103 pos=-80,-20,0",
           "      widget WI_13102 pos=160,0,0",
           "        sprite PN_13104 sprite=auto pos=-40,30,0",
           "        sprite PN_13105 sprite=path1_1 pos=0,30,0",
           "        label LA_13104 pos=-40,-20,0",
           "        label LA_13106 pos=40,-20,0",
           "        label LA_13105 pos=40,30,0",
           "      button BU_13102 pos=300,20,0", "        +collider size=100,40,0",
           "      button BU_13101 pos=300,-30,0", "        +collider size=100,40,0"]
    return out


def bet_info():
    out = ["  sprite PN_13200 sprite=title_bg1_blue pos=0,270,0",
           "  button BU_13200 pos=420,270,0", "    +collider size=60,60,0",
           "  button BU_13201 pos=-380,230,0", "    +collider size=80,40,0",
           "  label LA_13201 pos=-380,230,0",
           "  label LA_13202 pos=-260,230,0",
           "  label LA_13203 pos=-140,230,0",
           "  button BU_13202 pos=200,230,0", "    +collider size=80,40,0",
           "  button BU_13203 pos=320,230,0", "    +collider size=80,40,0"]
    for i in range(12):
        y = 190 - 30 * i
        out += [f"  label LA_{12900 + i:05d} pos=-440,{y},0",
                f"  button BU_{13204 + i:05d} pos=-360,{y},0", "    +collider size=60,26,0",
                f"  label LA_{13204 + 2 * i:05d} pos=-380,{y},0",
                f"  label LA_{13205 + 2 * i:05d} pos=-330,{y},0"]
    k = 0
    for x in range(12):
        for yy in range(x + 1, 12):
            px, py = -270 + 62 * (yy - 1), 190 - 30 * x
            out += [f"  button BU_{13216 + k:05d} pos={px},{py},0", "    +collider size=58,26,0",
                    f"  label LA_{12912 + k:05d} pos={px},{py + 6},0",
                    f"  label LA_{13228 + k:05d} pos={px},{py - 6},0"]
            k += 1
    out += ["  widget WI_13201 pos=0,-40,0 active=false"]
    for i in range(12):
        out += [f"    button BU_{13282 + i:05d} pos={-330 + 60 * i},0,0", "      +collider size=56,40,0"]
    out += ["    button BU_13294 pos=0,-60,0", "      +collider size=120,40,0",
            "    button BU_13295 pos=380,60,0", "      +collider size=40,40,0"]
    return out


def bet_result():
    out = []
    for p in range(8):
        y = 180 - 40 * p
        out += [f"  sprite PN_{13011 + p:05d} sprite=num_1 pos=-400,{y},0 active=false",
                f"  sprite PN_{13021 + p:05d} sprite=own_mark pos=-430,{y},0 active=false",
                f"  sprite PN_{13031 + p:05d} sprite=CO_0026 pos=-360,{y},0 active=false",
                f"  label LA_{13011 + 3 * p:05d} pos=-280,{y},0",
                f"  label LA_{13012 + 3 * p:05d} pos=-140,{y},0",
                f"  label LA_{13013 + 3 * p:05d} pos=0,{y},0"]
    out += ["  sprite PN_13004 sprite=bet_frame pos=250,120,0 active=false",
            "  sprite PN_13005 sprite=bet_frame pos=250,-40,0 active=false",
            "  sprite PN_13001 sprite=slot_color pos=150,140,0 active=false",
            "  label LA_13001 pos=150,140,0",
            "  label LA_13002 pos=300,140,0",
            "  sprite PN_13002 sprite=slot_color pos=130,-20,0 active=false",
            "  sprite PN_13003 sprite=slot_color pos=170,-20,0",
            "  label LA_13004 pos=130,-20,0",
            "  label LA_13005 pos=170,-20,0",
            "  label LA_13006 pos=300,-20,0",
            "  label LA_13003 pos=300,-120,0",
            "  label LA_13007 pos=300,-160,0",
            "  sprite PN_13099 sprite=logo pos=380,-260,0",
            "  button BU_13001 pos=200,-260,0", "    +collider size=120,50,0",
            "  button BU_13002 pos=380,250,0", "    +collider size=60,60,0"]
    return out


PANELS = {"IT_13100": bet_list, "IT_13200": bet_info, "IT_13000": bet_result}


def render(lines):
    out, i = [], 0
    while i < len(lines):
        line = lines[i]
        out.append(line)
        i += 1
        name = line.split()[1] if line.startswith("panel ") and len(line.split()) > 1 else None
        if name not in PANELS:
            continue
        # the tween line stays; every further child is replaced
        while i < len(lines) and lines[i].startswith("  +"):
            out.append(lines[i])
            i += 1
        while i < len(lines) and lines[i].startswith(" "):
            i += 1
        out += PANELS[name]()
    return out


def main():
    with open(SCENE, encoding="utf-8") as f:
        old = f.read().split("\n")
    new = "\n".join(render(old))
    if "--check" in sys.argv[1:]:
        if new != "\n".join(old):
            sys.exit(f"{SCENE} is stale: run tools/gen_bet_panels.py")
        return
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(new)


if __name__ == "__main__":
    main()
