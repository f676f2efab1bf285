/*
 * Defines the advertising texts as constant rows, one text per language in the order English,
 * French, Russian, Spanish, Portuguese, German, Italian. A row is read by language index, so
 * position alone ties a text to its language, and swapping two entries shows players the wrong
 * one. Numbers inside the texts are plain characters, not derived from the constants or rules they
 * speak of, so they have to be kept in step by hand.
 */
#include "localisation/AdsTranslate.hpp"

// The amount is part of the text in each of the seven columns, so a different reward means editing
// all of them, and GameTexts::m_notEnoughCoins with them.
const AdsTranslate::TextRow AdsTranslate::m_watchVideo = {
    "watch a video: +10 coins", "regarder une vidéo : +10 pièces", "смотреть видео: +10 монет",
    "ver un vídeo: +10 monedas", "ver um vídeo: +10 moedas", "Video ansehen: +10 Münzen",
    "guarda un video: +10 monete"};

const AdsTranslate::TextRow AdsTranslate::m_houseAd = {
    "from Lumorra", "de Lumorra", "от Lumorra", "de Lumorra", "da Lumorra", "von Lumorra", "da Lumorra"};

// The 50 repeats levelTuning::kLevelCount, which does not feed into this row.
const AdsTranslate::TextRow AdsTranslate::m_adLevelsTitle = {
    "50 levels of photos", "50 niveaux de photos", "50 уровней с фото", "50 niveles de fotos",
    "50 níveis de fotos", "50 Level voller Fotos", "50 livelli di foto"};
const AdsTranslate::TextRow AdsTranslate::m_adLevelsLine = {
    "new pictures wait further on", "de nouvelles images vous attendent", "дальше ждут новые картинки",
    "más adelante hay nuevas imágenes", "novas imagens esperam por você", "weiter hinten warten neue Bilder",
    "più avanti ti aspettano nuove immagini"};

// The 7 is the number of columns; a further language would change this text as well as add an
// entry to it.
const AdsTranslate::TextRow AdsTranslate::m_adLanguagesTitle = {
    "play in 7 languages", "jouez en 7 langues", "играйте на 7 языках", "juega en 7 idiomas",
    "jogue em 7 idiomas", "spiele in 7 Sprachen", "gioca in 7 lingue"};
const AdsTranslate::TextRow AdsTranslate::m_adLanguagesLine = {
    "each language keeps its own progress", "chaque langue garde sa progression", "у каждого языка свой прогресс",
    "cada idioma guarda su progreso", "cada idioma guarda seu progresso", "jede Sprache behält ihren Fortschritt",
    "ogni lingua conserva i suoi progressi"};

// The space before the French question mark and the opening mark in Spanish follow those
// languages' spelling and belong in the text.
const AdsTranslate::TextRow AdsTranslate::m_adRateTitle = {
    "enjoying Lumorra?", "Lumorra vous plaît ?", "нравится Lumorra?", "¿te gusta Lumorra?",
    "gostando de Lumorra?", "gefällt dir Lumorra?", "ti piace Lumorra?"};
const AdsTranslate::TextRow AdsTranslate::m_adRateLine = {
    "rate us when a level is done", "notez-nous à la fin d'un niveau", "оцените нас после уровня",
    "valóranos al terminar un nivel", "avalie-nos ao fim de um nível", "bewerte uns nach einem Level",
    "valutaci alla fine di un livello"};

const AdsTranslate::TextRow AdsTranslate::m_adTilesTitle = {
    "try big tiles", "essayez les grandes tuiles", "попробуйте крупные плитки", "prueba las fichas grandes",
    "experimente peças grandes", "probiere große Kacheln", "prova le tessere grandi"};
const AdsTranslate::TextRow AdsTranslate::m_adTilesLine = {
    "switch them on at the start screen", "activez-les sur l'écran d'accueil", "включите их на стартовом экране",
    "actívalas en la pantalla de inicio", "ative-as na tela inicial", "schalte sie im Startbildschirm ein",
    "attivale nella schermata iniziale"};

const AdsTranslate::TextRow AdsTranslate::m_adClose = {
    "close", "fermer", "закрыть", "cerrar", "fechar", "schließen", "chiudi"};
// The text ends without a space, so the code that appends the seconds has to add one: "close in"
// and 5 become "close in 5".
const AdsTranslate::TextRow AdsTranslate::m_adCloseIn = {
    "close in", "fermer dans", "закрыть через", "cerrar en", "fechar em", "schließen in", "chiudi tra"};
// Needs the same separating space before the seconds as m_adCloseIn.
const AdsTranslate::TextRow AdsTranslate::m_adRewardIn = {
    "reward in", "récompense dans", "награда через", "recompensa en", "recompensa em", "Belohnung in",
    "premio tra"};
