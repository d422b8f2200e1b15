#pragma once

class HelperVerbTable;

// The helper verbs of downloads: "downloadbarinet" and "downloadbarasync", one file each
// (downloads/DownloadHelper.h).
void RegisterDownloadVerbs(HelperVerbTable& table);
