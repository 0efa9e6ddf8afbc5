// Placeholder so the platform library builds before its back ends land.
