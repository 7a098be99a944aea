import { map } from 'rxjs';
import { CommentPreviewController } from './comment-preview-controller';
import { PostComment } from './post-records';
import { StatusPostComment } from './status-post';
import { StatusPostService } from './status-post.service';

/** A status post's comment in the shape the inline comment list draws. */
export function statusCommentAsPostComment(comment: StatusPostComment): PostComment {
  return {
    id: comment.id,
    content: comment.content,
    createdAt: comment.createdAt,
    authorId: comment.author.userId,
    authorName: comment.author.displayName,
    authorUsername: comment.author.username ?? null,
    authorProfileImageUrl: comment.author.profileImageUrl ?? null,
    authorProfileColor: comment.author.profileColor ?? null,
  };
}

/** The inline comments under status-post cards; failures end loading and sending quietly. */
export function statusPostComments(service: StatusPostService, onSent: (postId: string) => void): CommentPreviewController<PostComment> {
  return new CommentPreviewController<PostComment>(
    {
      load: (postId, page, pageSize) =>
        service.getComments(postId, page, pageSize).pipe(map((answer) => ({ ...answer, comments: (answer.comments ?? []).map(statusCommentAsPostComment) }))),
      send: (postId, content) =>
        service.addComment(postId, content).pipe(map((answer) => ({ ...answer, data: answer.data ? statusCommentAsPostComment(answer.data) : null }))),
      reportsFailures: false,
    },
    onSent,
  );
}
