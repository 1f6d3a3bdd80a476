#pragma once

// How sure a seam between two scrolling shots is, and why it is in doubt: found by SeamSearch,
// carried by ScrollStitch's pairs (as ScrollStitch::Confidence and ScrollStitch::Doubt).
enum class SeamConfidence { None, Low, Sure };

// Why a seam found with SeamConfidence::Low is in doubt.
enum class SeamDoubt {
    None,
    Equal,         // several shifts fit equally well (`fitting`)
    LittleContent, // too few rows with content support it
    Differs        // more of its rows differ than noise or a small changing spot explains
};
