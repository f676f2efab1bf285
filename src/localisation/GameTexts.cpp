#include "localisation/GameTexts.hpp"

const GameTexts::TextRow GameTexts::m_notEnoughCoinsWatchVideo = {
    "not enough coins: watch a video for +10",       "pas assez de pièces : regardez une vidéo pour +10",
    "не хватает монет: посмотрите видео, +10",       "no hay monedas suficientes: mira un vídeo, +10",
    "moedas insuficientes: assista a um vídeo, +10", "nicht genug Münzen: sieh ein Video, +10",
    "monete insufficienti: guarda un video, +10"};

const GameTexts::TextRow GameTexts::m_notEnoughCoins = {
    "not enough coins",     "pas assez de pièces", "не хватает монет",    "no hay monedas suficientes",
    "moedas insuficientes", "nicht genug Münzen",  "monete insufficienti"};
