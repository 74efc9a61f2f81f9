#!/usr/bin/env bash
# The game as a Douyin build against the loopback publisher API: it logs in with the launch's
# click id, reads the configuration and the user data, reports the launch and the advert the bot
# watches for bait, and the server's stored analytics batches hold the login.
set -euo pipefail
game="$1"
servers="$2"
savetool="$3"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete
mkdir "$work/api" "$work/data"

# The server prints "port N" once bound; it stops when its stdin closes (fd 3 here) or on SIGTERM.
mkfifo "$work/keep"
"$servers" orva "$work/api" --parent-watch <"$work/keep" >"$work/port" 2>"$work/server.log" &
server_pid=$!
exec 3>"$work/keep"
for _ in $(seq 200); do grep -q '^port ' "$work/port" && break; sleep 0.05; done
port="$(sed -n 's/^port //p' "$work/port")"
[ -n "$port" ] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
printf '{"orvaBaseUrl": "http://127.0.0.1:%s/"}' "$port" >"$work/settings.json"
export TARNWICK_SETTINGS_FILE="$work/settings.json"

# Out of bait, so the bot's first errand is an advert.
echo '{"gameId":"tarnwick","openId":"local","bait":0,"money":0,"dayTime":"2026-12-23","weekData":{"weekTime":"2026-12-21","weekMoney":0,"weekScale":0}}' \
  >"$work/area0.json"
"$savetool" encrypt "$work/area0.json" "$work/data/gamedata_local.dt" >/dev/null

"$game" --headless --host douyin --launch-query "clue_token=abc&clickid=abc&advertiser_id=77&promotionid=99&creativeid=5&projectid=3" \
  --autoplay --casts 1 --seed 3 --clock 2026-12-23T10:00:00 --data-dir "$work/data" >"$work/out" 2>"$work/log" ||
  { echo "the game failed"; tail -40 "$work/log"; exit 1; }

curl -sf "http://127.0.0.1:$port/debug/state" >"$work/state.json" || { echo "no server state"; exit 1; }
python3 - "$work/state.json" "$work/log" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
log = open(sys.argv[2], encoding="utf-8", errors="replace").read()
paths = [r["path"] for r in state["requests"]]
def fail(msg):
    print(msg); print("requests:", paths); print(log[-3000:]); sys.exit(1)
for p in ["/v2/game/login", "/v2/game/config", "/v2/game/loadArchive", "/v2/attribution/dyReport",
          "/v2/attribution/ztReport", "/v2/game/video", "/shushu/batchAdd"]:
    if p not in paths: fail(f"no request to {p}")
login = next(r for r in state["requests"] if r["path"] == "/v2/game/login")["body"]
assert login["pf"] == "tt" and login["ad_param"]["ad_id"] == "99", login
reports = {r["route"]: r["body"] for r in state["reports"]}
assert reports["attribution/dyReport"]["click_id"] == "abc", reports
assert reports["attribution/dyReport"]["advertiser_id"] == "77", reports
assert reports["game/video"]["video_type"] == "3", reports
events = [r.get("event_name") or r["type"] for b in state["batches"] for r in b["data"]]
for e in ["register", "user_setOnce", "login", "user_set"]:
    if e not in events: fail(f"no '{e}' record in the stored batches: {events}")
once = next(r for b in state["batches"] for r in b["data"] if r["type"] == "user_setOnce")["properties"]
assert once["from_advertiser_id"] == "77" and once["from_ad_id"] == "99", once
for line in ["用户登录成功", "获取配置成功", "获取用户数据成功", "投放用户上报成功", "广告上报成功"]:
    if "[Orva SDK]" + line not in log: fail(f"log lacks '{line}'")
if "tt_sulvo2" in log: fail("the game id was logged whole")
print("publisher API saw:", sorted(set(paths)))
print("batched records:", events)
PY
