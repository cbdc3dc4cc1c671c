# The chart's value column in a snapshot's text trace against the row of `ctrv values` for the
# day in the date box: awk -f compare.awk VALUES.tsv SNAPSHOT.txt (menu 1 or 2, as in the trace)
BEGIN { FS = "\t" }
FNR == 1 && NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
NR == FNR { row[$1] = $0; next }
FNR <= 2 { next }
{
    # x y colour text: the text may hold blanks.
    split($0, f, " ")
    text = substr($0, length(f[1] f[2] f[3]) + 4)
    x = f[1] + 0; y = f[2] + 0
    if (x == 328 && (y == 14 || y == 13)) date = text
    if (x >= 520) shown[y] = text
    if (x == 488 && y == 7 * 14) menu = (text == "MACDI") ? 2 : 1
    if (y == 336 && x >= 528 && x < 560) up = text
    if (y == 336 && x >= 592) down = text
}
function v(name,   d) { split(row[date], d, "\t"); return d[col[name]] + 0 }
function fl(a,   h, t) {
    h = int((a < 0 ? -a : a) * 100 + 0.5); t = sprintf("%d.%02d", int(h / 100), h % 100)
    return a < 0 ? "(" t ")" : t
}
function whole(a) { return a < 0 ? "(" (-a) ")" : a "" }
function tenths(a) { return a < 0 ? -int(-a / 10 + 0.5) : int(a / 10 + 0.5) }
function price(a,   w, n, d) {
    w = int(a); n = int((a - w) * 16 + 0.5); d = 16
    if (n == 16) { w++; n = 0 }
    while (n > 0 && n % 2 == 0) { n /= 2; d /= 2 }
    if (n == 0) return w ""
    return w == 0 ? n "/" d : w " " n "/" d
}
function check(y, expected, what) {
    if (shown[y] != expected) { printf "%s %s: the chart shows \"%s\", ctrv values gives \"%s\"\n", date, what, shown[y], expected; bad = 1 }
}
END {
    if (!(date in row)) { print "no row of ctrv values for the date box " date; exit 1 }
    check(14, price(v("close")), "close"); check(28, price(v("high")), "high"); check(42, price(v("low")), "low")
    check(56, fl(v("upLimit")), "up limit"); check(70, fl(v("closePct")), "close %"); check(84, fl(v("downLimit")), "down limit")
    check(266, fl(v("esa18")), "18% ESA"); check(280, fl(v("esa07")), "07% ESA"); check(294, fl(v("esa04")), "04% ESA")
    if (menu == 2) {
        split("macdHistogram - svma equalVolume accumDist obv - stochKD dmIndex pvi nvi zigzag", names, " ")
        check(112, whole(tenths(v("volumeSlopeWhole"))), "d Slope")
        p = v("paraLong"); check(182, fl(p < 0 ? -p : p), "Para Long")
    } else {
        split("phaseOscillator - svma volumeOscillator volumeAccumPct obvPct movingAverage stochastic adx rsi moneyFlowIndex -", names, " ")
        check(112, whole(tenths(v("volume"))), "volume")
        check(252, date, "zoom date")
    }
    for (k = 1; k <= 12; k++) if (names[k] != "-") check((6 + k) * 14, fl(v(names[k])), names[k])
    if (up != v("upRating") "" || down != v("downRating") "") { printf "%s ratings: the chart shows %s %s, ctrv values gives %s %s\n", date, up, down, v("upRating"), v("downRating"); bad = 1 }
    exit bad
}
