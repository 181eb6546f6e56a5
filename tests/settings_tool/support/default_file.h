// The settings file that a start without pixbridge.ini followed by a save writes.
#pragma once

const char defaultSettingsFile[] =
    "MEM:016\r\n"
    "GL_EXT_paletted_texture:1\r\n"
    "ZENTRIERT:0\r\n"
    "VERSTELLBAR:0\r\n"
    "REFRESH:00\r\n"
    "DESKTOPRES:0\r\n"
    "FSAA:0\r\n"
    "MAUSGRENZEN:0\r\n"
    "GL_EXT_shared_texture_palette:1\r\n"
    "GL_EXT_packed_pixels:1\r\n"
    "WINDOWED:0\r\n"
    "DIRECTXVIDEOS:0\r\n"
    "TEXTURVIDEOS:1\r\n"
    "FESTESGAMMA:0\r\n"
    "FPS:0\r\n"
    "ANZEIGEFOLGE:0\r\n"
    "FRAMERATE:1\r\n"
    "UHRZEIT:0\r\n"
    "STATS:0\r\n"
    "SPRACHE:0\r\n";
