#pragma once

class HelperVerbTable;

// The helper verbs of downloads. Until downloads are built they end with
// kHelperNotAvailable, so a starter can tell "not offered" from "failed".
void RegisterDownloadVerbs(HelperVerbTable& table);
