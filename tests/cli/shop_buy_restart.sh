#!/usr/bin/env bash
# shop_buy_restart.sh STOMP CONTENT SAVE_DIR: buys a hair with coins in the shop, restarts the game
# and checks it is still worn, with the shop's record stored as JSON text.
# The seed makes the random Stylish unlock pick the ponytail among the tier's locked hairs.
set -euo pipefail
stomp=$1 content=$2 save=$3
rm -rf "$save"
out=$("$stomp" --script "$(dirname "$0")/shop_buy_restart.json" --content "$content" --save-dir "$save")
python3 - "$out" <<'PY'
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines()]
bought, after = lines[0]["values"], lines[1]["values"]
item = "Shop_Lists/Catalogue_A/Hair_Blonde_Ponytail.Shop_Item.State"
assert bought["Game_Control.Coins"] == 500, bought          # 3500 less the first Stylish unlock (3000)
assert bought[item] == "In_Use", bought
assert bought["Shop_Lists/Catalogue_A/Hair_Brown_Bob.Shop_Item.State"] == "Owned", bought
assert after[item] == "In_Use", after
assert after["UI_Control.Shop_Screen_v02.Unlock_Counts"] == [1, 0, 0], after
record = json.loads(after["store:Shop_Data"])
states = {e["Item_Name"]: e["Item_State"] for e in record["Shop_Items"]}
assert list(record) == ["Shop_Items"] and list(record["Shop_Items"][0]) == ["Item_Name", "Item_State"], record
assert states["Hair_Blonde_Ponytail"] == 5 and states["Hair_Brown_Bob"] == 4, states
assert json.loads(after["store:Shop_Screen_v02_Data"]) == {"Unlock_Counts": [1, 0, 0]}, after
assert lines[-1].get("done") is True
print("shop_buy_restart: ok")
PY
