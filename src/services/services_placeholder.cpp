// Placeholder so the game library builds before its first component lands.
