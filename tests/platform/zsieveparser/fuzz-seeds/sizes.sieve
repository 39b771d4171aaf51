if size :over 100K { discard; } elsif size :under 1m { keep; } else { addflag "\\Seen"; }
