vacation :days 7 :subject "Away" text: # reply
I am away.
..dot line

.
;
