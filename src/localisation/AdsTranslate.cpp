#include "localisation/AdsTranslate.hpp"

const AdsTranslate::TextRow AdsTranslate::m_watchVideo = {
    "watch a video: +10 coins",   "regarder une vidéo : +10 pièces", "смотреть видео: +10 монет",
    "ver un vídeo: +10 monedas",  "ver um vídeo: +10 moedas",        "Video ansehen: +10 Münzen",
    "guarda un video: +10 monete"};

const AdsTranslate::TextRow AdsTranslate::m_houseAd = {"from Lumorra", "de Lumorra",  "от Lumorra", "de Lumorra",
                                                       "da Lumorra",   "von Lumorra", "da Lumorra"};

const AdsTranslate::TextRow AdsTranslate::m_adLevelsTitle = {
    "50 levels of pictures", "50 niveaux d'images",    "50 уровней с картинками", "50 niveles de imágenes",
    "50 níveis de imagens",  "50 Level voller Bilder", "50 livelli di immagini"};
const AdsTranslate::TextRow AdsTranslate::m_adLevelsLine = {
    "every level brings new pictures",  "chaque niveau apporte de nouvelles images",
    "в каждом уровне новые картинки",   "cada nivel trae nuevas imágenes",
    "cada nível traz novas imagens",    "jedes Level bringt neue Bilder",
    "ogni livello porta nuove immagini"};

const AdsTranslate::TextRow AdsTranslate::m_adLanguagesTitle = {
    "play in 7 languages", "jouez en 7 langues",   "играйте на 7 языках", "juega en 7 idiomas",
    "jogue em 7 idiomas",  "spiele in 7 Sprachen", "gioca in 7 lingue"};
const AdsTranslate::TextRow AdsTranslate::m_adLanguagesLine = {
    "each language keeps its own progress", "chaque langue garde sa progression",
    "у каждого языка свой прогресс",        "cada idioma guarda su progreso",
    "cada idioma guarda seu progresso",     "jede Sprache behält ihren Fortschritt",
    "ogni lingua conserva i suoi progressi"};

const AdsTranslate::TextRow AdsTranslate::m_adRateTitle = {
    "enjoying Lumorra?",    "Lumorra vous plaît ?", "нравится Lumorra?", "¿te gusta Lumorra?",
    "gostando de Lumorra?", "gefällt dir Lumorra?", "ti piace Lumorra?"};
const AdsTranslate::TextRow AdsTranslate::m_adRateLine = {
    "rate us in the store", "notez-nous dans la boutique", "оцените нас в магазине", "valóranos en la tienda",
    "avalie-nos na loja",   "bewerte uns im Store",        "valutaci nello store"};

const AdsTranslate::TextRow AdsTranslate::m_adTilesTitle = {"try big tiles",
                                                            "essayez les grandes tuiles",
                                                            "попробуйте крупные плитки",
                                                            "prueba las fichas grandes",
                                                            "experimente peças grandes",
                                                            "probiere große Kacheln",
                                                            "prova le tessere grandi"};
const AdsTranslate::TextRow AdsTranslate::m_adTilesLine = {
    "switch them on at the start screen", "activez-les sur l'écran d'accueil", "включите их на стартовом экране",
    "actívalas en la pantalla de inicio", "ative-as na tela inicial",          "schalte sie im Startbildschirm ein",
    "attivale nella schermata iniziale"};

const AdsTranslate::TextRow AdsTranslate::m_adClose = {"close",  "fermer",    "закрыть", "cerrar",
                                                       "fechar", "schließen", "chiudi"};
const AdsTranslate::TextRow AdsTranslate::m_adCloseNoReward = {
    "close: no reward",   "fermer : sans récompense",   "закрыть: без награды", "cerrar: sin premio",
    "fechar: sem prêmio", "schließen: keine Belohnung", "chiudi: niente premio"};
const AdsTranslate::TextRow AdsTranslate::m_adCloseIn = {"close in",  "fermer dans",  "закрыть через", "cerrar en",
                                                         "fechar em", "schließen in", "chiudi tra"};
const AdsTranslate::TextRow AdsTranslate::m_adRewardIn = {
    "reward in", "récompense dans", "награда через", "recompensa en", "recompensa em", "Belohnung in", "premio tra"};
