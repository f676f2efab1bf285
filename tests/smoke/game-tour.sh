#!/usr/bin/env bash
# A walk through every scene and window of the game, in English and in
# Russian, each in a real window under Xvfb with a screenshot: the language
# list, the start screen, the level list (new, then with completed levels and
# the reset button), the reset confirmation, the rules, the board with
# standard and big tiles, a word being typed, the hint window, a bought square
# hint, the enlarged photo, the end of a level (rating window over the victory
# window, lamps running) and the victory window alone; and the house ads:
# the banner under the board, the interstitial after the eighth word, both
# rewarded-video buttons and the rewarded spot that pays 10 coins.
#   game-tour.sh LUMORRA LUMORRA_SAVE SOURCE_DIR WORK_DIR
# Screenshots land in WORK_DIR/shots as LANG-SCREEN.png. Every screen is
# checked by its labels, so the run fails when a screen is not what it should
# be; a failing check names its script line on stderr.
# TOUR_LANGUAGES picks the languages (en, de, ru; default "en ru"), TOUR_WINDOW
# a window size WxH for every run (default the game's own), and TOUR_SHAPES
# the shapes of the closing board and start screen shots ("" for none).
set -euo pipefail
lumorra=$1 lumorra_save=$2 source=$3 work=$4
languages=${TOUR_LANGUAGES:-en ru}
window_args=()
[ -n "${TOUR_WINDOW:-}" ] && window_args=(--window "$TOUR_WINDOW")
shapes=${TOUR_SHAPES-360x640 1080x2340 1536x2048 1280x720}
shots=$work/shots
mkdir -p "$work" "$shots"
export SDL_AUDIODRIVER=dummy

fail() { echo "game-tour: $*" >&2; exit 1; }

# Runs one script in a window over a data folder; its dump goes to NAME.dump.
# Further arguments go to the game (--window WxH); the virtual screen is large
# enough for the tallest window tried.
run_window() { # NAME DATA_DIR SCRIPT [GAME ARGS...]
    local name=$1 data=$2 script=$3
    shift 3
    xvfb-run -a -s "-screen 0 2048x2400x24" "$lumorra" --assets "$source/assets" --data-dir "$data" --seed 3 \
        --script "$script" "${window_args[@]}" "$@" > "$work/$name.dump" \
        || fail "the $name run failed (its log: $data/lumorra.log)"
}

# The dump holds PATH or PATH<tab>LABEL lines; these check its shape.
has_line() { grep -qxF -- "$2" "$work/$1.dump" || fail "$1: no line \"$2\" in $work/$1.dump"; }
lacks_line() { ! grep -qxF -- "$2" "$work/$1.dump" || fail "$1: unexpected line \"$2\" in $work/$1.dump"; }
line_of() { grep -nxF -- "$2" "$work/$1.dump" | head -n1 | cut -d: -f1; }

# A save record from JSON (the shape `lumorra-save dump` prints): seven
# languages, LANG_INDEX with ENDED completed levels, tiles of SIZE.
write_save() { # DATA_DIR LANG_INDEX ENDED SIZE [COINS]
    local ended="" i
    for i in 0 1 2 3 4 5 6; do ended+="${ended:+,}$([ "$i" = "$2" ] && echo "$3" || echo 0)"; done
    local empty="[[],[],[],[],[],[],[]]"
    mkdir -p "$1"
    cat > "$work/save.json" <<EOF
{"progress_ended_levels":[$ended],"indexTakeHintSmall":$empty,"indexSolvedWords":$empty,
 "indexTakeHint":$empty,"iTHS":$empty,"falseName":$empty,
 "languageCount":$2,"sizeTiles":$4,"sound":true,"rate":false,"coins":${5:-180}}
EOF
    "$lumorra_save" write "$work/save.json" "$1/lumorra.tessikgame" || fail "lumorra-save could not write $1"
}

# Per language: the button on the language list, its index in the save, the
# texts each screen must show and the first level's words as their tiles.
# SELECTED is typed with its last tile held back, for the screenshot of a word
# in the answer field; WORDS are the others.
set_language() {
    case $1 in
    en)
        NAME=English INDEX=0
        PLAY=PLAY SIZE_HEADING="choose the size of the game tiles" CHOOSE="choose level" LEVEL_TITLE="level"
        RULES=RULES RULES_BODY='Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look.'
        LEVEL_NAME=LEVEL SOLVED=solved OF=of HELP=HELP REVEAL=REVEAL SQUARE="one square" SHUFFLE=SHUFFLE FREE=free
        NEXT=NEXT RATE=RATE RESET=RESET WARNING='All progress\nwill be erased!' OK=ok
        SELECTED="AP PL E" WORDS=("CA T" "DO G" "SU N" "FI SH" "HO US E" "CA R" "TR EE" "MO ON" "ST AR")
        HOUSE_MARK="from Lumorra" CLOSE=close WATCH="watch a video: +10 coins" REWARD_IN="reward in"
        WRONG="CA DO SU" NO_COINS="not enough coins" NO_COINS_VIDEO="not enough coins: watch a video for +10"
        NO_REWARD="close: no reward"
        ;;
    de)
        NAME=Deutsch INDEX=5
        PLAY=SPIEL SIZE_HEADING="wählen Sie die Größe der Spielsteine" CHOOSE="ebene wählen" LEVEL_TITLE="Ebene"
        RULES=REGELN RULES_BODY='Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen Sie auf ein Foto, um es zu vergrößern.'
        LEVEL_NAME=EBENE SOLVED=gelöst OF=von HELP=HILFE REVEAL=ZEIGEN SQUARE="ein Quadrat" SHUFFLE=MISCHEN FREE=kostenlos
        NEXT=NÄCHSTE RATE=BEWERTEN RESET=ZURÜCKSTELLEN WARNING='Alle Fortschritte werden gelöscht!' OK=ok
        SELECTED="AP FE L" WORDS=("KA TZ E" "HU ND" "SO NN E" "FI SC H" "HA US" "AU TO" "BA UM" "MO ND" "ST ER N")
        HOUSE_MARK="von Lumorra" CLOSE=schließen WATCH="Video ansehen: +10 Münzen" REWARD_IN="Belohnung in"
        WRONG="KA HU SO" NO_COINS="nicht genug Münzen" NO_COINS_VIDEO="nicht genug Münzen: sieh ein Video, +10"
        NO_REWARD="schließen: keine Belohnung"
        ;;
    ru)
        NAME=Русский INDEX=2
        PLAY=ИГРАТЬ SIZE_HEADING="выбери размер игровых плиток" CHOOSE="выбери уровень" LEVEL_TITLE="уровень"
        RULES=ПРАВИЛА RULES_BODY='Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его увеличить.'
        LEVEL_NAME=УРОВЕНЬ SOLVED=найдено OF=из HELP=ПОДСКАЗКА REVEAL=ПОКАЗАТЬ SQUARE="одну клетку" SHUFFLE=ПЕРЕТАСОВАТЬ FREE=даром
        NEXT=ДАЛЬШЕ RATE=ОТЗЫВ RESET=ОЧИСТИТЬ WARNING='Все уровни\nбудут очищены!' OK=ок
        SELECTED="ЯБ ЛО КО" WORDS=("КО ШК А" "СО БА КА" "СО ЛН ЦЕ" "РЫ БА" "ДО М" "МА ШИ НА" "ДЕ РЕ ВО" "ЛУ НА" "ЗВ ЕЗ ДА")
        HOUSE_MARK="от Lumorra" CLOSE=закрыть WATCH="смотреть видео: +10 монет" REWARD_IN="награда через"
        WRONG="КО СО РЫ" NO_COINS="не хватает монет" NO_COINS_VIDEO="не хватает монет: посмотрите видео, +10"
        NO_REWARD="закрыть: без награды"
        ;;
    esac
}

# From the first launch through level 1 to its end. Coins: 180 at the start,
# 3 for each word, 60 for the square hint.
first_launch_script() { # LANG
    local s=$shots/$1 tiles last solved=1 word tile
    read -r -a tiles <<< "$SELECTED"
    last=${tiles[-1]}; unset 'tiles[-1]'
    cat <<EOF
frames 5
expect WindowLang/LangContent/LanguageButton/Label English
expect WindowLang/LangContent/LanguageButton#2/Label Русский
shot $work/shots/languages.png
tap-text $NAME
frames 3
expect PlayButton/Label $PLAY
expect "SizePanel/Heading" $SIZE_HEADING
shot $s-start.png
tap PlayButton
wait 0.5
expect Header/Heading $CHOOSE
expect List/Content/LevelButton/Title $LEVEL_TITLE 1
expect List/Content/LevelButton#1/Title $LEVEL_TITLE 2
shot $s-levels-new.png
tap List/Content/LevelButton
wait 1
expect RulesWindow/Card/Title $RULES
expect RulesWindow/Card/Body $RULES_BODY
expect RulesWindow/Card/OkButton/Label $OK
shot $s-rules.png
tap RulesWindow/Card/OkButton
wait 0.5
expect TopBar/LevelName $LEVEL_NAME 1
expect TopBar/Progress $SOLVED 0 $OF 10
expect TopBar/CoinPlate/CoinsCount 180
expect AdLayer/Banner/Mark $HOUSE_MARK
shot $s-board.png
EOF
    for tile in "${tiles[@]}"; do echo "tap-text $tile"; done
    local typed; typed=$(printf %s "${tiles[@]}")
    cat <<EOF
wait 0.3
expect AnswerPlate/Field $typed
shot $s-selected.png
tap-text $last
wait 0.25
expect SolvedBanner/Word $typed$last
expect TopBar/CoinPlate/CoinRise +3
shot $s-solved.png
wait 0.35
expect AnswerPlate/Field 
expect TopBar/Progress $SOLVED 1 $OF 10
expect TopBar/CoinPlate/CoinsCount 183
tap BottomBar/HintButton
wait 0.5
expect HintWindow/Card/Title $HELP
expect HintWindow/SquareButton/Big $REVEAL
expect HintWindow/SquareButton/Small $SQUARE
expect HintWindow/SquareButton/PricePlate/Price 60
expect HintWindow/ShuffleButton/Big $SHUFFLE
expect HintWindow/ShuffleButton/PricePlate/Price $FREE
shot $s-hint.png
tap HintWindow/SquareButton
wait 1
expect TopBar/CoinPlate/CoinsCount 123
shot $s-square.png
tap Grid/Content/PhotoTile
wait 1
expect BigImageWindow/CloseButton/Label ×
shot $s-photo.png
tap BigImageWindow/CloseButton
wait 0.5
EOF
    for word in "${WORDS[@]}"; do
        for tile in $word; do echo "tap-text $tile"; done
        solved=$((solved + 1))
        printf 'wait 0.6\nexpect TopBar/Progress %s %d %s 10\n' "$SOLVED" "$solved" "$OF"
        # The eighth word brings the interstitial once its overlay has shown;
        # its close works after 5 seconds.
        if [ "$solved" = 8 ]; then
            printf 'wait 0.6\n'
            printf 'expect AdLayer/Interstitial/Card/Mark %s\nexpect AdLayer/Interstitial/Close/Label %s\n' "$HOUSE_MARK" "$CLOSE"
            printf 'shot %s-interstitial.png\nwait 5\ntap AdLayer/Interstitial/Close\nwait 0.3\n' "$s"
        fi
    done
    cat <<EOF
wait 0.3
expect RateWindow/Card/Title $RATE
expect VictoryWindow/Card/NextButton/Label $NEXT
shot $s-end.png
dump
tap RateWindow/Card/CloseButton
wait 0.5
expect VictoryWindow/Card/NextButton/Label $NEXT
shot $s-victory.png
EOF
}

# With three levels completed and big tiles chosen: the level list with its
# reset button, the reset confirmation, and after the reset the first level
# on big tiles.
saved_progress_script() { # LANG
    local s=$shots/$1
    cat <<EOF
frames 5
expect PlayButton/Label $PLAY
tap SizePanel/BigTiles
frames 3
shot $s-start-big.png
tap PlayButton
wait 1
expect Header/Heading $CHOOSE
expect ResetButton/Label $RESET
expect List/Content/LevelButton#3/Title $LEVEL_TITLE 4
shot $s-levels.png
dump
tap ResetButton
wait 1
expect ResetWindow/Panel/Band/Heading $RESET
expect ResetWindow/Panel/Warning $WARNING
expect ResetWindow/Panel/OkButton/Label $OK
shot $s-reset.png
tap ResetWindow/Panel/OkButton
wait 1
# The list is built when its scene loads: back to the start and in again. The
# first level opens only if the reset cleared its completion.
tap Header/BackButton
frames 3
tap PlayButton
wait 0.5
tap List/Content/LevelButton
frames 5
expect TopBar/LevelName $LEVEL_NAME 1
expect TopBar/Progress $SOLVED 0 $OF 10
tap RulesWindow/Card/OkButton
wait 0.5
shot $s-board-big.png
EOF
    # A full answer that is no word: the field shakes and keeps it.
    local tile wrong=""
    for tile in $WRONG; do echo "tap-text $tile"; wrong+=$tile; done
    printf 'wait 0.1\nexpect AnswerPlate/Field %s\nshot %s-wrong.png\n' "$wrong" "$s"
}

# With no coins, on the first level: both rewarded-video buttons come up
# (15 and 30 seconds after the videos load), and the first one's video,
# watched to the end, pays 10 coins.
ads_script() { # LANG
    local s=$shots/$1
    cat <<EOF
frames 5
tap PlayButton
wait 1
tap List/Content/LevelButton
wait 1
tap RulesWindow/Card/OkButton
expect TopBar/CoinPlate/CoinsCount 0
wait 0.5
tap BottomBar/HintButton
wait 0.5
tap HintWindow/SquareButton
wait 0.4
expect NoCoinsNote/Label $NO_COINS
expect HintText 
shot $s-nocoins.png
wait 30
expect VideoRow/VideoButton/Label $WATCH
expect VideoRow/RewardButton/Label $WATCH
tap BottomBar/HintButton
wait 0.5
tap HintWindow/SquareButton
wait 0.4
expect NoCoinsNote/Label $NO_COINS_VIDEO
shot $s-board-ads.png
wait 2.5
tap VideoRow/RewardButton
wait 3.5
expect AdLayer/Spot/Countdown $REWARD_IN 12
expect AdLayer/Spot/Mark $HOUSE_MARK
expect AdLayer/Spot/Close/Label $NO_REWARD
shot $s-rewarded.png
wait 12
expect TopBar/CoinPlate/CoinsCount 10
dump
EOF
}

rm -f "$shots"/*.png
for lang in $languages; do
    set_language "$lang"

    rm -rf "$work/data-$lang-first"
    first_launch_script "$lang" > "$work/$lang-first.txt"
    run_window "$lang-first" "$work/data-$lang-first" "$work/$lang-first.txt"
    # The rating window opens over the victory window, with the lamps shown.
    v=$(line_of "$lang-first" VictoryWindow) r=$(line_of "$lang-first" RateWindow)
    if [ -z "$v" ] || [ -z "$r" ] || [ "$r" -le "$v" ]; then
        fail "$lang: the rating window is not over the victory window"
    fi
    has_line "$lang-first" LampWindow/Lamp

    rm -rf "$work/data-$lang-saved"
    write_save "$work/data-$lang-saved" "$INDEX" 3 0
    saved_progress_script "$lang" > "$work/$lang-saved.txt"
    run_window "$lang-saved" "$work/data-$lang-saved" "$work/$lang-saved.txt"
    # Levels 1-3 are ticked, level 4 is open, level 5 on are locked.
    has_line "$lang-saved" List/Content/LevelButton#2/Check
    lacks_line "$lang-saved" List/Content/LevelButton#3/Check
    lacks_line "$lang-saved" List/Content/LevelButton#3/Lock
    has_line "$lang-saved" List/Content/LevelButton#4/Lock

    rm -rf "$work/data-$lang-ads"
    write_save "$work/data-$lang-ads" "$INDEX" 0 0 0
    ads_script "$lang" > "$work/$lang-ads.txt"
    run_window "$lang-ads" "$work/data-$lang-ads" "$work/$lang-ads.txt"
    # The spot has closed and the paid button, the one on top of the two that
    # share a place, is hidden again, leaving the other one seen; the banner stays.
    lacks_line "$lang-ads" AdLayer/Spot
    lacks_line "$lang-ads" VideoRow/RewardButton
    has_line "$lang-ads" VideoRow/VideoButton
    has_line "$lang-ads" AdLayer/Banner
    "$lumorra_save" dump "$work/data-$lang-ads/lumorra.tessikgame" | grep -q '"coins": *10\b' \
        || fail "$lang: the rewarded video did not save 10 coins"
done

# The board and the start screen in four screen shapes, in English.
shape_script() { # SHAPE
    cat <<EOF
frames 5
shot $shots/shape-$1-start.png
tap PlayButton
wait 1
tap List/Content/LevelButton
wait 1
tap RulesWindow/Card/OkButton
wait 0.5
shot $shots/shape-$1-board.png
EOF
}
for shape in $shapes; do
    rm -rf "$work/data-shape-$shape"
    write_save "$work/data-shape-$shape" 0 0 0
    shape_script "$shape" > "$work/shape-$shape.txt"
    run_window "shape-$shape" "$work/data-shape-$shape" "$work/shape-$shape.txt" --window "$shape"
done

# Every screen the runs shoot is there, as a real PNG of the window rather
# than an empty file.
png_magic=$(printf '\211PNG\r\n\032\n' | od -An -tx1)
expected=("$shots/languages.png")
for lang in $languages; do
    for screen in start levels-new rules board selected hint square photo end victory \
                  start-big levels reset board-big interstitial board-ads rewarded solved wrong nocoins; do
        expected+=("$shots/$lang-$screen.png")
    done
done
for shape in $shapes; do
    expected+=("$shots/shape-$shape-start.png" "$shots/shape-$shape-board.png")
done
for png in "${expected[@]}"; do
    [ -f "$png" ] || fail "no screenshot $png"
    [ "$(head -c 8 "$png" | od -An -tx1)" = "$png_magic" ] || fail "$png is not a PNG"
    [ "$(stat -c %s "$png")" -gt 10000 ] || fail "$png is too small to hold a screen"
done
echo "screenshots: $shots"
