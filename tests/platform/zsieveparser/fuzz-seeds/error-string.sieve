x "unterminated
