/* bracket
 comment */ if not exists ["x-a", "x-b"] # why
{ redirect "a@example.com"; } # after
