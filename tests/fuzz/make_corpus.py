#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/). Run it after changing
a seed here; the files are committed."""
import bz2
import io
import json
import os
import struct
import zipfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def head(t, da1=0, data=0, count=0, length=0, s=0):
    return struct.pack("<HHiHHI", t, data, da1, count, length, s)


def msg(t, payload=b"", da1=0, data=0, count=0):
    return head(t, da1, data, count, len(payload)) + payload


def batch(content, cut=0):
    z = bz2.compress(content, 9)
    if cut:
        z = z[:-cut]
    return head(8002, 0, 0, 0, len(z)) + z


three = msg(200, b'{"a":1}', 1) + msg(201, b"", 2) + msg(202, b"[]", 3)
receive = {
    "heads": head(59) + head(8004) + head(351, 1700000000),
    "texts": msg(50, b'{"wait_sec":60}') + msg(2, b"4711") + msg(121, "\u00e9".encode()),
    "position": msg(1012, bytes(range(40)), 7, 2, 99) + head(1012, 8),
    "batch": batch(three) + head(11),
    "batch_empty": head(8002) + head(12),
    "batch_nested": batch(batch(three) + head(13)),
    "batch_broken": batch(head(300) + head(301, 0, 0, 0, 40) + b"\0" * 10) + head(11),
    "batch_cut": batch(three * 50, cut=8) + head(14),
    "batch_junk": head(8002, 0, 0, 0, 20) + b"BZh9" + b"\x42" * 16,
    "batch_big": batch(b"\0" * (4 * 1024 * 1024 + 32)),
    "past_end": head(10) + head(13, 0, 0, 0, 50) + b"x" * 14,
    "short_tail": head(10) + b"\1\2\3\4\5",
}



def table(rows, disguise=True):
    """A data table as stored: bzip2 of a JSON array, stream header disguised."""
    z = bytearray(bz2.compress(json.dumps(rows, ensure_ascii=False).encode(), 9))
    if disguise:
        for i in (0, 1, 2, 4, 5, 6, 7, 8, 9):
            z[i] ^= 0x5A
    return bytes(z)


def png(w, h, colour, depth, rows, extra=b""):
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, 0))
            + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def zipped(entries):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w") as z:
        for name, data, method, link in entries:
            info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            if link:
                info.create_system = 3
                info.external_attr = (0o120777 << 16)
            z.writestr(info, data)
    return b.getvalue()


def message(t, payload=b"", da1=0, data=0):
    return struct.pack("<HiH", t, da1, data) + payload


lang = [{"id": 1, "tw": "\u4f60\u597d", "en": "Hello"}, {"id": 2, "en": "Two\\nlines"}, {"id": "3", "en": 4}]
corpora = {
    "receive": receive,
    "message": {
        "setting": message(50, b'{"wait_sec":60,"focus_sec":30,"team_enable":1,"acce_x":0.5}'),
        "login_ok": message(2, b'{"uid":4711}', 0),
        "login_refused": message(2, b"", 3),
        "uid": message(5, b"", 4711),
        "fps": message(359, b"", 1),
        "time": message(351, b"", 1700000000),
        "position": message(1012, bytes(range(40)), 7, 2),
        "bind": message(365, b'{"fb":"x","email":"a@b.c"}', 1),
        "unknown": message(65000, b'{"a":[1,2]}', -5, 6),
    },
    "server_list": {
        "good": b"\x01" + json.dumps({"port": 8080, "and_ver": "7.0.9", "ser_list": [
            {"ip": "127.0.0.1", "port": 8080}, {"ip": "b", "port": 2}]}).encode(),
        "maintain": b"\x02" + json.dumps({"and_ver": "7.0.9", "maintain": 1, "main_msg": "Back at noon",
                                          "test_ver": "7.1.0", "ser_list": [{"ip": "a", "port": 1}]}).encode(),
        "trial": b"\x00" + json.dumps({"trialan_check": 1, "trialan_ver": "7.0.9", "trial_host": "t",
                                       "ser_list": [5, {"ip": 7, "port": "x"}]}).encode(),
        "odd_numbers": b"\x09" + b'{"port":1e30,"and_skip":-1e30,"ser_list":[{"ip":"h","port":9.9e300}]}',
    },
    "node_list": {
        "good": b'{"node":[{"ip1":"127.0.0.1","port1":8083,"ip2":"127.0.0.2","port2":8084}]}',
        "odd": b'{"node":[{"ip1":5,"port1":"x","port2":1e30}]}',
        "empty": b'{"node":[]}',
    },
    "inherit": {
        "found": b'{"code":1,"uid":4711,"sid":2,"DeviceKey":"abc"}',
        "none": b"0",
        "odd": b'{"code":"1","uid":1e30,"sid":-1e30,"DeviceKey":7}',
    },
    "patch_list": {
        "good": json.dumps({"Patch": [{"name": "zrLanguage.bytes", "size": 120, "crc": -1294967296},
                                      {"name": "Texture/Item/belt.png", "size": 9, "crc": 3000000000},
                                      {"name": "AssetBundles/Android/a/b", "size": 1, "crc": 1}]}).encode(),
        "unsafe": json.dumps({"Patch": [{"name": "../x", "size": 1, "crc": 1}, {"name": "/abs", "size": 1},
                                        {"name": "a\\b/./c", "size": 1}, 7]}).encode(),
        "odd_numbers": b'{"Patch":[{"name":"a.txt","size":9.9e300,"crc":-1e30}]}',
    },
    "patch_file": {
        "good": json.dumps({"Patch": [{"crc": -1294967296, "size": 7, "name": "big.bytes"},
                                      {"crc": 9, "size": 2, "name": "Texture/Item/belt.png"}]}).encode() + b"\n",
        "odd": b'{"Patch":[{"crc":"9","size":null},{"name":"\\u00e9"},3]}\n',
        "cut": b'{"Patch":[{"crc":9,"si',
    },
    "profile": {
        "good": json.dumps({"DeviceKey": "0123456789abcdef", "UID": "4711", "SerID": 2, "Bind": 1,
                            "Sound": True, "Music": False, "License": True}).encode() + b"\n",
        "cut": b'{"DeviceKey":"0123456789abcdef","UID":"4711","SerID":2,"Sou',
        "bad_number": b'{"DeviceKey":"0123456789abcdef","UID":"4711","SerID":1e30}\n',
        "not_json": b"hello\n",
    },
    "deploy": {
        "user": b'{"ZR_DEBUG_HOST":"10.0.0.1","ZR_DEBUG_PORT":9000}',
        "bad_type": b'{"ZR_DEBUG_PORT":"x"}',
        "unknown_key": b'{"NOPE":1}',
        "defaults": open(os.path.join(ROOT, "..", "..", "..", "assets", "config", "deploy.json"), "rb").read(),
    },
    "scene": {
        "basic": b"""# a bit of everything
node Main persistent=true
  +entry MainMode=1
probe "UI Root" layer=5 text="two words" count=3
  node Panel active=false pos=1.5,-2,0 rot=0,90,0 scale=2,2,1 tag=Menu
    probe LA_00300 text="say \\"hi\\"\\nthen go"
      +probe count=7
""",
        "quoted_kinds": b'"odd kind" N a=1\n  "+more kind" b=2\n"node" M\n',
        "bad": b"node A\n\tnode B\n",
    },
    "panel": {
        "panel": b"""panel IT_00300 depth=1
  widget WI_00300 width=100 height=40
    label LA_00300 text="Hello" fontSize=20
    sprite SP_00300 spriteName=frame
  button BU_00301
    +collider size=10,10,0
""",
        "input": b'node Root\n  input IN_00100 value="abc"\n  slider SL_00100 value=0.5\n  toggle TO_00100\n',
    },
    "language": {
        "good": table(lang),
        "not_array": table({"id": 1}),
        "short": b"BZh91AY",
    },
    "emoji": {
        "good": table([{"utf16": "d83d"}, {"utf16": "0xDE00"}, {"utf16": "zz"}, {"x": 1}, 5]),
        "empty": table([]),
    },
    "tables": {
        "rows": table([{"id": 1, "lv": 2}, {"id": 2, "lv": 3}]),
        "plain_header": table([{"a": 1}], disguise=False),
        "cut": table([{"id": i} for i in range(50)])[:60],
    },
    "zip": {
        "good": zipped([("a.txt", b"A", zipfile.ZIP_STORED, False),
                        ("Texture/Jockey/j.png", b"png" * 50, zipfile.ZIP_DEFLATED, False),
                        ("Texture/", b"", zipfile.ZIP_STORED, False)]),
        "unsafe": zipped([("../out.txt", b"x", zipfile.ZIP_STORED, False),
                          ("/tmp/abs.txt", b"x", zipfile.ZIP_STORED, False),
                          ("a\\b.txt", b"x", zipfile.ZIP_STORED, False),
                          ("link", b"../out.txt", zipfile.ZIP_STORED, True),
                          ("ok.txt", b"fine", zipfile.ZIP_STORED, False)]),
        "bomb": zipped([("zeros.bin", b"\0" * (5 << 20), zipfile.ZIP_DEFLATED, False)]),
    },
    "png": {
        "rgba": png(2, 2, 6, 8, [bytes([255, 0, 0, 255, 0, 255, 0, 128])] * 2),
        "grey16": png(3, 1, 0, 16, [bytes(range(6))]),
        "palette": png(2, 1, 3, 8, [b"\0\1"], b"".join([
            struct.pack(">I", 6) + b"PLTE" + b"\xff\0\0\0\xff\0" +
            struct.pack(">I", zlib.crc32(b"PLTE\xff\0\0\0\xff\0") & 0xFFFFFFFF),
            struct.pack(">I", 1) + b"tRNS" + b"\x80" + struct.pack(">I", zlib.crc32(b"tRNS\x80") & 0xFFFFFFFF)])),
        "too_big": png(20000, 1, 0, 8, [b"\0" * 20000]),
    },
    "json": {
        "object": b'{"a":1,"b":"x\\u00e9\\n","c":[1.5,-2e3,true,null],"a":{"d":{}}}',
        "strict_fail": b"{'a':1,}",
        "deep": b"[" * 600 + b"]" * 600,
        "numbers": b'[2147483648,-2147483649,1e400,-0.0,"INFINITY","NaN"]',
    },
}


def positions(n, fps=12, dist=100.0, x=0.0):
    out = struct.pack("<iif", fps, 0, dist)
    for k in range(n):
        out += struct.pack("<ffff", 1.0, 0.0, x + k, 0.0)
    return out


def packet(n, node, count, payload):
    return bytes([0, n, node]) + struct.pack("<H", count) + payload


racepos = {
    "glide12": packet(12, 1, 5, positions(12)),
    "glide8_no_relay": packet(8, 0, 9, positions(8)),
    "snap": packet(12, 1, 1, positions(12, x=40.0)),
    "short": packet(12, 1, 2, positions(12)[:-1]),
    "frames0": packet(12, 0, 2, positions(12, fps=0)),
    "nan": packet(2, 1, 3, positions(2)[:20] + b"\x00\x00\xc0\x7f" + positions(2)[24:]),
    "ability": b"\x01" + b'{"power":1.5,"temper":2,"cur_s":0.3,"min_s":0.2,"max_s":0.4,"max_e":90}',
    "ability_huge": b"\x01" + b'{"power":1e300}',
    "hit": b"\x03" + b'{"hit":[0,1,0,1,0,0,0,0,0,0,0,1]}',
    "push_bad": b"\x09" + b'{"push":7}',
    "speed": b"\x05" + b'{"s":[0.25,0.5,0.3],"e":[10,20,30]}',
    "speed_inf": b"\x05" + b'{"s":[1e99],"e":[1]}',
}
corpora["racepos"] = racepos

corpora["paths"] = {
    "walk": b"""pathDefinition View
  node P0 pos=0,0,0
    node Out pos=3,0,0
  node P1 pos=10,0,0
    node In pos=-3,0,0
    node Out pos=0,0,3
  node P2 pos=10,5,20
    node In pos=0,0,-3
node Walker
  +followPath path=View angle=180
""",
    "strip": b"""pathDefinition A
  node P0 pos=0,0,0
    node Line
    node Out pos=3,0,0
  node P1 pos=10,0,0
    node In pos=-3,0,0
pathDefinition B
  node P0 pos=0,0,5
    node Out pos=3,0,5
  node P1 pos=10,0,5
    node In pos=-3,0,5
node Strip
  +sectorStrip path1=A path2=B steps=7 start=1
""",
    "count_error": b"""pathDefinition A
  node P0
  node P1 pos=1,0,0
pathDefinition B
  node P0
node S
  +sectorStrip path1=A path2=B
""",
    "same_points": b"""pathDefinition Z
  node P0 pos=1,1,1
  node P1 pos=1,1,1
  node P2 pos=1,1,1 active=false
node W
  +followPath path=Z
""",
    "huge": b"""pathDefinition H steps=3
  node P0 pos=-3e38,0,0
    node Out pos=3e38,0,0
  node P1 pos=3e38,0,3e38
    node In pos=-3e38,0,0
node W
  +followPath path=H angle=-1e30
node S
  +sectorStrip path1=H path2=H steps=1000 start=2000000000
""",
}

# fuzz_bets: type byte (0 872, 1 885, 2 874, 3 875, 4 877, 5 879, 6 881, 7 883,
# 8 887 through Set_Data, 9 911), argument byte, text.
qin66 = json.dumps([1.5] * 66)
corpora["bets"] = {
    "list": b"\x00\x00" + json.dumps({"bet_list": [{"t": 1, "no": n, "f": n < 6, "ma": 10, "m": 2, "w": 1,
                                                   "se": 2000000000} for n in range(1, 9)]}).encode(),
    "list_broken": b"\x00\x00{\"bet_list\":[",
    "list_odd": b"\x00\x00{\"bet_list\":[1,null,{\"no\":\"x\"},{\"no\":1e300}]}",
    "check": b"\x01\x00" + json.dumps({"bet_list": [{"t": 1, "no": 2005, "ma": 14}]}).encode(),
    "info": b"\x02\x04" + json.dumps({"race_no": 2000, "name": ["a"] * 12, "win": [2.5] * 12,
                                      "qin": [1.5] * 66}).encode(),
    "info_long": b"\x02\x05" + ("{\"race_no\":2000,\"name\":[" + ",".join(['"n"'] * 20) + "],\"win\":[" +
                                ",".join(["3"] * 20) + "],\"qin\":[" + ",".join(["2"] * 70) + "]}").encode(),
    "info_other_race": b"\x02\x06{\"race_no\":1,\"win\":[1e39,\"x\",null]}",
    "info_refused": b"\x02\x01",
    "info_broken": b"\x02\x04{\"race_no\":",
    "data": b"\x03\x00" + json.dumps({"race_no": 2000, "li_cash": 2147483647,
                                      "win": [2147483647] * 12, "qin": [9223372036854775807] * 66}).encode(),
    "data_odd": b"\x03\x00{\"race_no\":2000,\"li_cash\":\"-5\",\"win\":[-1,1.5,\"7\"],\"qin\":{}}",
    "win_ok": b"\x04\x01{\"cash\":\"1000\",\"free_cash\":5}",
    "win_over": b"\x04\x00",
    "qin_broken": b"\x05\x01{\"cash\":",
    "all_ok": b"\x06\x01{\"cash\":\"10\"}",
    "all_index13": b"\x06\x0d",
    "clear_ok": b"\x07\x01",
    "result": b"\x08\x00{\"w_per\":2.5,\"win\":3000,\"q_per\":1e38,\"qin\":\"x\",\"b_sum\":-1,\"r_sum\":9e18}",
    "result_broken": b"\x08\x00[",
    "race_result": b"\x09\x00{\"res_loc\":[3,1,2,14,-1],\"res_time\":[83456,1,0]}",
}

# fuzz_series: type byte (0 862, 1 838, 2 122, 3 132, 4 866, 5 124, 6 512, 7 516,
# 8 517, 9 518), argument byte (the race of a notice), text.
def series_race(t, n, **extra):
    r = {"t": t, "no": n, "sp": 4 * n, "m": 2, "w": 1, "ma": 12, "up": 3, "se": 2000000000}
    r.update(extra)
    return r


corpora["series"] = {
    "crown": b"\x00\x00" + json.dumps({"crown_list": [series_race(6, n, f=n < 4) for n in range(1, 7)]}).encode(),
    "crown_odd": b"\x00\x00{\"crown_list\":[1,null,{\"no\":\"x\",\"sp\":1e300},{\"no\":2,\"m\":99}]}",
    "crown_broken": b"\x00\x00{\"crown_list\":[",
    "honor": b"\x01\x00" + json.dumps({"honor_list": [series_race(2, n, sp=-7 * n) for n in range(1, 4)]}).encode(),
    "honor_empty": b"\x01\x00{\"honor_list\":[]}",
    "battle": b"\x02\x00" + json.dumps({"battle_list": [{
        "type": 1, "name": "B", "title": "", "start_at": "2027-03-05 10:00:00", "end_at": "x", "icon": "",
        "desc": "From {0} to {1}\\n{2} { }", "start_sec": 1, "end_sec": 2000000000, "start_hour": 12,
        "end_hour": 14, "reward": "{\"reward\":[]}", "target": ""}]}).encode(),
    "battle_allday": b"\x02\x00" + json.dumps({"battle_list": [{
        "type": 2, "desc": "{0:00} {{ok}} {99999999999}", "end_hour": 24, "start_at": "--9999999999999-"}]}).encode(),
    "battle_odd": b"\x02\x00{\"battle_list\":[1,{\"type\":\"1\",\"desc\":7,\"end_hour\":1e300}]}",
    "battle_broken": b"\x02\x00{\"battle_list\":[{",
    "group": b"\x03\x00{\"gb_list\":[{\"type\":1},{\"type\":3,\"start_sec\":\"x\"}]}",
    "leader": b"\x04\x00{\"horse_name\":\"L\",\"skin\":70000,\"hair\":-1,\"nose\":3001}",
    "leader_broken": b"\x04\x00{\"horse_name\":",
    "standing": b"\x05\x00{\"pt\":9e18,\"rank\":\"1\",\"win1\":-1}",
    "signup": b"\x06\x05",
    "create_ai": b"\x07\x02",
    "ready": b"\x08\x03",
    "finish": b"\x09\x04",
}

# Mailbox: selector, argument (row or refusal), text (fuzz_mail.cpp).
corpora["mail"] = {
    "bet_result": b'\x07\x00{"type":1,"w_per":1.5,"q_per":"x","win":100,"qin":200,"b_sum":300,"r_sum":400}',
    "challenge_result": b'\x06\x00{"type":0,"res_loc":[1,2,3,4,5,6,7,8,9,10,11,12,13]}',
    "claim_all": b'\x03\x00{"cash":"99999999999999999999"}',
    "claim_broken": b'\x02\x02{"cash":',
    "claim_ok": b'\x02\x00{"cash":"2000000","free_cash":1,"point":3,"free_point":4}',
    "claim_refused": b'\x02\x01',
    "detail_row1": b'\x08\x01',
    "detail_row3": b'\x08\x03',
    "giftbox_item": b'\t\x021001',
    "giftbox_odd": b'\t\x0012x',
    "gifts_broken": b'\x00\x00{"message":[{"id":',
    "gifts_empty": b'\x00\x00{"message":[]}',
    "gifts_list": b'\x00\x00{"message":[{"id":1,"p1":103,"p2":5000,"created_at":1700000000,"json":"Race:12"},{"id":2,"p1":1,"p2":1,"p3":3,"json":"CRace:x"},{"id":3,"p1":9002,"p2":50,"json":"Bet"},{"id":4,"p1":1003,"json":"Bet:99999999999"}]}',
    "gifts_odd": b'\x00\x00{"message":{"id":1}}',
    "horse_ok": b'\x04\x00',
    "letters_list": b'\x01\x00{"message":[{"id":9,"type":4,"enable":1,"created_at":"x"},{"id":10,"enable":2}]}',
    "race_broken": b'\x05\x00{"type":',
    "race_result": b'\x05\x00{"type":0,"rec_time":65000,"res_loc":[2,0,1],"res_time":[61000,62000,63000]}',
}

# fuzz_star: byte 0 even 606 (after a confirmed attempt), odd 608; byte 1 the code (signed),
# byte 2 the outcome (low bit) and the item's crystals (mod 31), the text.
star_totals = {"cash": "90000", "free_cash": 5, "point": 7, "free_point": 1, "cnt": 8, "stone": 1}
corpora["star"] = {
    "wake_success": b"\x00\x00\x05" + json.dumps(star_totals).encode(),
    "wake_fail": b"\x00\x00\x0c" + json.dumps(star_totals).encode(),
    "wake_top": b"\x00\x00\x1d" + json.dumps(star_totals).encode(),
    "wake_refused": b"\x00\xa6\x01" + json.dumps(star_totals).encode(),
    "wake_broken": b"\x00\x00\x01{\"cash\":\"9",
    "wake_no_text": b"\x00\x00\x01",
    "wake_odd": b"\x00\x00\x01{\"cash\":1e300,\"cnt\":-70000,\"stone\":\"x\",\"point\":[1]}",
    "stone_ok": b"\x01\x00\x00" + json.dumps({**star_totals, "wpoint": 40}).encode(),
    "stone_refused": b"\x01\x8b\x00" + json.dumps({"cash": "1", "stone": 0}).encode(),
    "stone_broken": b"\x01\x00\x00[1,",
}

# fuzz_standing_lists: type byte (0 864, 1 870, 2 842, 3 126, 4 128, 5 868, 6 840, 7 844, 8 594,
# 9 596, 10 122 then the battle prize and target forms drawn again, 11 the honor prize
# setting drawn again), argument byte, text.
def nested(obj):
    return json.dumps(obj).replace('"', '\\"')


corpora["standing_lists"] = {
    "crown_rank": b"\x00\x00" + json.dumps({"crown_rank": [
        {"h_id": n, "h_name": "H", "name": "N", "pt": 100 - n, "skin": n} for n in range(1, 6)]}).encode(),
    "crown_record": b"\x01\x00{\"crown_record\":[{\"sp_race\":3101,\"created_at\":\"2026-3\",\"mark\":\"x\"}]}",
    "honor_record": b"\x02\x00{\"honor_record\":[{\"re_time\":-83456,\"map_no\":2,\"way_no\":1},7,null]}",
    "battle_rank": b"\x03\x00{\"battle_rank\":[{\"char_id\":1,\"fb\":\"7001\"},{\"fb\":0,\"pa_shirt\":1e9}]}",
    "battle_record": b"\x04\x00{\"battle_record\":[{\"title_no\":-5,\"style\":2147483647}]}",
    "list_broken": b"\x03\x00{\"battle_rank\":[",
    "crown_reward": b"\x05\x00" + json.dumps({"reward": [
        {"n1": 1, "n2": 1, "item": [{"item_no": 1001, "cnt": 255}]}, {"n1": 2, "n2": 9}, 3]}).encode(),
    "titles": b"\x06\x00" + json.dumps({"honor_rank": [
        {"sp_race": i, "name": "T", "get": i % 3} for i in range(23)]}).encode(),
    "titles_complete": b"\x06\x00{\"honor_rank\":[{\"get\":1},{\"get\":-1}]}",
    "titles_broken": b"\x06\x00{\"honor_rank\"",
    "claimed": b"\x07\x00",
    "refused": b"\x07\x2a",
    "witem": b"\x08\x00" + json.dumps({"witem": [
        {"id": 1, "item_no": 8006, "cnt": 255, "wpoint": 30, "desc": "a\\nb"},
        {"id": 2, "item_no": 99999, "cnt": -1, "wpoint": "x"}]}).encode(),
    "witem_empty": b"\x08\x00{\"witem\":[]}",
    "exchange": b"\x09\x00",
    "battle": b"\x0a\x00" + json.dumps({"battle_list": [{
        "type": 1, "rew_no": 1, "icon": "",
        "reward": nested({"reward": [{"n1": 1, "n2": 3, "item": [{"item_no": 2001, "cnt": 2}]}]}),
        "target": nested({"target": [{"n1": 0, "item": [{"item_no": 1, "cnt": 1}]}]})}]}).encode(),
    "battle_nested_broken": b"\x0a\x00{\"battle_list\":[{\"type\":2,\"reward\":\"{\\\\n[\",\"target\":\"\\\\\"}]}",
    "honor_setting": b"\x0b\x00{\\\"reward\\\":[\\n{\\\"n\\\":1,\\\"item\\\":[{\\\"item_no\\\":1001,\\\"cnt\\\":255}]}]}",
    "honor_setting_broken": b"\x0b\x00\\",
}


def entries(n, value=lambda i: 1000 * (100 - i)):
    return [{"h": "H%d" % i, "n": "N%d" % i, "r": value(i), "lv": 3, "v": 4, "o": i // 2} for i in range(n)]


corpora["standings"] = {
    "history": b"\x00\x00\x00" + json.dumps({"c_h": [
        {"name": "", "map_no": 1, "way_no": 5, "horse_name": "A", "re_loc": 0, "date": "2026-12-01 10:00:00"},
        {"name": "Cup", "map_no": 9, "way_no": 9, "horse_name": "B", "re_loc": 21, "date": "x"},
        {"re_loc": -7}, 5, {"name": "Four"}]}).encode(),
    "history_odd": b"\x00\x00\x00{\"c_h\":{\"name\":1}}",
    "history_broken": b"\x00\x00\x00{\"c_h\":[",
    "history_none": b"\x00\x00\x00",
    "page1": b"\x01\x01\x01" + json.dumps({"p1type1": entries(150)}).encode(),
    "page1_hidden_tab": b"\x01\x05\x06" + json.dumps({"p1map6": entries(3)}).encode(),
    "page1_no_key": b"\x01\x01\x01{}",
    "page1_bad_mode": b"\x01\x03\x01{}",
    "page1_bad_tab": b"\x01\x07\x01{}",
    "page2_group": b"\x02\x03\x01" + json.dumps({"p2rs1": entries(5)}).encode(),
    "page3_odd": b"\x03\x01\x01{\"p3type1\":[1,null,{\"h\":5,\"r\":1e300,\"n\":[]}]}",
    "page4": b"\x04\x01\x01" + json.dumps({"p4cash": entries(
        4, lambda i: ["3000000000", "abc", "99999999999999999999", 12][i])}).encode(),
    "page5_ties": b"\x05\x01\x01" + json.dumps({"p_t31": entries(6)}).encode(),
    "page6": b"\x06\x01\x01" + json.dumps({"p_t108": entries(2)}).encode(),
    "page_broken": b"\x06\x01\x01{\"p_t108\":[",
    "page_empty": b"\x01\x01\x01",
    "center": b"\x07\x00\x04",
    "center_none": b"\x08\x02\x00",
    "mode": b"\x0a\x00\x01",
    "regular_rank": b"\x0d\x07\x00",
    "wpoint": b"\x0e\xff\x00",
}

corpora["friend_social"] = {
    "points": b"\x00\x00" + json.dumps({"frpoint_list": [1, 0, 99]}).encode(),
    "points_odd": b"\x00\x02{\"frpoint_list\":[\"1\",null,1e300,-1]}",
    "points_broken": b"\x00\x00{\"frpoint_list\":[",
    "give": b"\x01\x22",
    "gift": b"\x02\x08",
    "rand": b"\x03\x00" + json.dumps({"rand_list": [
        {"fchar_id": 1, "fname": "A", "ftitle": 3, "flevel": 2, "add": True, "fupdated": 0, "ffb": "9",
         "fpa_shirt": 12},
        {"fchar_id": 5, "fname": "E", "add": False}]}).encode(),
    "rand_odd": b"\x03\x00{\"rand_list\":[1,null,{\"fchar_id\":\"x\",\"add\":\"yes\",\"fupdated\":1e300}]}",
    "rand_empty": b"\x03\x00{\"rand_list\":[]}",
    "fb": b"\x04\x00" + json.dumps({"fb_list": [{"fchar_id": 2, "fname": "B", "ffb": "7", "add": True}]}).encode(),
    "fb_broken": b"\x04\x00{\"fb_list\":[{",
    "invite": b"\x05\x00" + b"15",
    "invite_text": b"\x05\x00" + b"12x",
    "card": b"\x06\x00{\"id\":5,\"name\":\"E\"}",
    "card_broken": b"\x06\x00{\"id\"",
    "withdrawn": b"\x07\x02",
    "tiers": b"\x08\x0c" + json.dumps({"inv": [{"inv_num": 5, "item_no": 1001, "cnt": 1},
                                              {"inv_num": 10, "item_no": 6002, "cnt": 2},
                                              {"inv_num": 20, "item_no": 9001, "cnt": 1},
                                              {"inv_num": 30, "item_no": 1002, "cnt": 4}]}).encode(),
    "tiers_odd": b"\x08\x00{\"inv\":[1,{\"inv_num\":-5},{\"inv_num\":2147483647,\"item_no\":\"1\"}]}",
    "code": b"\x09\x03",
    "count": b"\x0a\x40",
    "social": b"\x0b\x22",
    "clump_invited": b"\x0c\x04",
    "clump_none": b"\x0c\x01",
    "clump_item": b"\x0d\x00" + json.dumps({"item_no": 1001, "cnt": 2}).encode(),
    "clump_item_broken": b"\x0d\x00{\"item_no\":",
}

# fuzz_chat: byte 0 the arrival (0/1 world/group push, 2/3 whole lists, 4 ban, 5 a typed line,
# 6/7 a world/group face, 8 a refresh code), byte 1 its argument (signed) or row, the text.
chat_line = {"id": 7, "char_id": 640, "name": "Cleo", "group": "Meadow", "g_id": 3, "fb": "90001",
             "pa_shirt": 4, "level": 9, "title_no": 1000, "msg": "hi\\nthere", "second": 1800000000}
corpora["chat"] = {
    "world_push": b"\x00\x00" + json.dumps(chat_line).encode(),
    "world_post": b"\x00\x00" + json.dumps({"id": 0, "char_id": 0, "msg": "news\\n"}).encode(),
    "group_push": b"\x01\x00" + json.dumps({**chat_line, "second": "x"}).encode(),
    "push_broken": b"\x00\x00{\"id\":",
    "push_array": b"\x01\x00[1,2]",
    "world_list": b"\x02\x01" + json.dumps({"chat": [chat_line, {**chat_line, "id": 812, "char_id": 0}]}).encode(),
    "group_list_odd": b"\x03\x00" + json.dumps({"chat": [1, "x", {"id": 1e300, "msg": 5}]}).encode(),
    "list_empty": b"\x02\x01{\"chat\":[]}",
    "list_none": b"\x03\x01",
    "ban": b"\x04\x05",
    "ban_lift": b"\x04\x00",
    "typed_quotes": b"\x05\x00say \"hi\" \\n \xf0\x9f\x90\x8e",
    "typed_group_bad_utf8": b"\x05\x01ab\xff\xc0\x80cd\xed\xa0\x80",
    "face_world": b"\x06\x00",
    "face_group": b"\x07\x01",
    "code_world": b"\x08\x10",
}

# fuzz_group_battle: byte 0 the arrival (0 132, 1 134, 2 140, 3 142, 4 143, 5 136, 6 138, 7 145),
# byte 1 its argument times two, plus one for the row switch press and the prize table.
gb_reward = ('{\\"reward\\":[{\\"n1\\":1,\\"n2\\":1,\\"item\\":[{\\"item_no\\":1001,\\"cnt\\":1}]},'
             '\\n{\\"n1\\":2,\\"n2\\":9,\\"item\\":[]}]}')
gb_entry = {"type": 3, "name": "G", "title": "", "start_at": "2027-01-02 20:00:00", "end_at": "2027-01-09",
            "icon": "http:\\/\\/127.0.0.1:1\\/b.png", "desc": "{0}-{1}\\n{2}", "start_sec": 1800000000,
            "end_sec": 1800090000, "start_hour": 20, "end_hour": 22, "max_mem": 5, "spec_no": 1, "reward": gb_reward}
gb_member = {"char_id": 2, "name": "A", "level": 3, "sum_bo": 9, "g_pos": 1, "ba3_sign": 1, "fb": "", "pa_shirt": 2,
             "updated": 1799999000}
corpora["group_battle"] = {
    "list": b"\x00\x00" + json.dumps({"gb_list": [{"type": 1}, gb_entry]}).encode(),
    "list_odd": b"\x00\x01" + json.dumps({"gb_list": [{**gb_entry, "reward": "{\\\\", "spec_no": "x",
                                                          "icon": 7, "end_hour": 1e300}]}).encode(),
    "standing": b"\x01\x00" + json.dumps({"rank": 1, "ba": 9, "ba_race": 3, "ba_win1": 1}).encode(),
    "standing_broken": b"\x01\x00{\"rank\":",
    "members": b"\x02\x01" + json.dumps({"gb_mlist": [gb_member, {**gb_member, "char_id": 3, "g_pos": 9,
                                                                   "ba3_sign": 0, "fb": "77"}]}).encode(),
    "members_odd": b"\x02\x00" + json.dumps({"gb_mlist": [1, None, {"char_id": "x", "updated": 9e18}]}).encode(),
    "select": b"\x03\x00",
    "select_refused": b"\x03\x09",
    "push": b"\x04\x07",
    "push_off": b"\x04\x06",
    "rank": b"\x05\x00" + json.dumps({"gb_rank": [{"g_id": 1, "group_name": "R", "icon": 7, "ba": 5},
                                                  {"g_id": 2, "icon": 99}, 3]}).encode(),
    "record": b"\x06\x00" + json.dumps({"gb_record": [{"char_id": 1, "name": "C", "icon": 0,
                                                        "created_at": "2026-4-5 x"}]}).encode(),
    "result": b"\x07\x00" + json.dumps({"gb_result": [{"name": "A", "level": 3, "ba3": 7, "fb": "0"}]}).encode(),
    "result_empty": b"\x07\x00{\"gb_result\":[]}",
}

# Seeds of the families these targets gained; their folders' other seeds were made by hand.
# Byte 0 indexes the target's list of message types (appended to, so older seeds keep theirs).
corpora["teams"] = {
    "create": b"\x07\x00", "create_refused": b"\x07\x90", "invite": b"\x08\x00",
    "invite_refused": b"\x08\x92", "quit": b"\x09\x00", "remove": b"\x0a\xc8", "delete": b"\x0b\x00",
}
corpora["groups"] = {
    "invite": b"\x12\x00", "invite_refused": b"\x12\x90", "invite_reply": b"\x13\x00",
    "apply": b"\x14\x00", "apply_refused": b"\x14\x94", "apply_reply": b"\x15\x96",
}
corpora["stable"] = {
    "stall_delete": b"\x10\x00", "stall_delete_refused": b"\x10\x05", "stall_retire": b"\x11\x00",
    "breed_delete": b"\x12\x00", "restore_ap": b"\x13\x03", "sp_train": b"\x14\x00",
    "char_result": b"\x01\x00" + json.dumps({"cash": "120", "point": 4, "level": 3}).encode(),
    "char_result_broken": b"\x01\x00{\"cash\":", "choose_horse": b"\x15\x00", "choose_list": b"\x16\x00" + json.dumps([{"id": 1, "name": "A"}, 2]).encode(),
    "choose_list_broken": b"\x16\x00{\"id\":", "result_mark": b"\x17\x03", "result_clear": b"\x18\x03",
}
corpora["warehouse"] = {
    "put": b"\x02\x00", "put_refused": b"\x02\x90", "get": b"\x03\x00", "get_refused": b"\x03\x91",
    "enlarge": b"\x04\x0c", "enlarge_refused": b"\x04\x92",
}
corpora["friends"] = {"reload_requests": b"\x08\x00"}
corpora["cups"] = {"bet_clear": b"\x05\x00", "bet_clear_refused": b"\x05\x90"}
corpora["shop"] = {"item_code": b"\x0c\x00", "item_code_refused": b"\x0c\x03"}

# fuzz_race_control: byte 0 the message (0 ready, 1 start, 2 finish, 3 exit, 4 push, 5 hit, 6 late start,
# 7 late start watched, 8 relogin verdict), byte 1 its host (100 + byte 1 % 16) or code, the text.
corpora["race_control"] = {
    "ready": b"\x00\x00", "start": b"\x01\x00", "finish": b"\x02\x00", "exit": b"\x03\x00",
    "push": b"\x04\x03", "push_stranger": b"\x04\x0f", "hit": b"\x05\x00", "late_start": b"\x06\x1e",
    "late_start_watched": b"\x07\x32", "relogin_kept": b"\x08\x00", "relogin_lost": b"\x08\x81",
}
# fuzz_start: byte 0 the reply (0 test server, 1 import, 2 bind FB, 3 FB login, 4 FB post, 5 bind
# e-mail, 6 creation state, 7 silks, 8 first horse), byte 1 its code (state for 6), the text.
corpora["start"] = {
    "test_server": b"\x00\x81", "import": b"\x01\x81", "bind_fb": b"\x02\x00", "bind_fb_refused": b"\x02\x90",
    "fb_login": b"\x03\x00", "fb_login_refused": b"\x03\x91", "fb_post": b"\x04\x00",
    "bind_email": b"\x05\x00", "bind_email_refused": b"\x05\x92",
    "state_name": b"\x06\x00", "state_silks": b"\x06\x01" + json.dumps({"ca": 2, "sh": 3, "sl": 1}).encode(),
    "state_horse": b"\x06\x02" + json.dumps({"pa_cap": 1}).encode(), "state_broken": b"\x06\x01{\"ca\":",
    "silks": b"\x07\x00", "silks_refused": b"\x07\x93", "horse": b"\x08\x00", "horse_refused": b"\x08\x94",
}
# fuzz_main: byte 0 the reply (0 banners, 1 FAQ, 2 gift effect, 3 maintenance), byte 1 its code, the text.
corpora["main"] = {
    "banners": b"\x00\x00" + json.dumps({"banner": [{"id": 1, "url": "b1.png", "link": 3}, {"id": 2}]}).encode(),
    "banners_odd": b"\x00\x00{\"banner\":[1,null,{\"id\":\"x\"}]}", "banners_broken": b"\x00\x00{\"banner\":[",
    "faq": b"\x01\x00" + json.dumps({"faq": [{"q": "Why?", "a": "Because."}, {"q": 5}]}).encode(),
    "faq_broken": b"\x01\x00[", "gift_effect": b"\x02\x00", "maintain": b"\x03\x81",
}

for target, seeds in corpora.items():
    out = os.path.join(ROOT, target)
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(len(seeds), "seeds in", out)
