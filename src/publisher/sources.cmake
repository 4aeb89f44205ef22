# Files of publisher, listed by hand.
